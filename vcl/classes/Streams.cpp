/*
 * Moves bytes between memory, files and other streams through one interface of Read, Write and
 * Seek. Read and Write may transfer less than asked and return the count; ReadBuffer and
 * WriteBuffer turn a shortfall into an exception, and copying, loading and saving are built on
 * them. The memory stream keeps a byte vector and a position, while the file stream wraps a C FILE
 * and remembers the direction of its last transfer.
 */
#include "Streams.h"

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// ---- TStream ----------------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::GetSize() {
  // Measured by seeking to the end and back, so the caller's position is kept.
  int64_t position = Seek(0, soCurrent);
  int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // A count of 0 means the whole source from its start; any other count copies from the source's
  // current position.
  if (count == 0) {
    source.SetPosition(0);
    count = source.GetSize();
  }
  uint8_t chunk[8192];
  for (int64_t left = count; left > 0;) {
    // The last chunk takes what is left: 20000 bytes go as 8192, 8192 and 3616.
    int64_t n = std::min<int64_t>(left, sizeof chunk);
    source.ReadBuffer(chunk, n);
    WriteBuffer(chunk, n);
    left -= n;
  }
  return count;
}

// ---- TMemoryStream ----------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  int64_t size = static_cast<int64_t>(data_.size());
  // Seek may leave the position beyond the end, where nothing can be read.
  if (count <= 0 || position_ >= size) return 0;
  int64_t n = std::min(count, size - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  int64_t end = position_ + count;
  // Writing beyond the end fills the gap with zeros: 2 bytes at position 10 of a 4-byte stream
  // make it 12 long.
  if (end > static_cast<int64_t>(data_.size())) data_.resize(static_cast<size_t>(end));
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : static_cast<int64_t>(data_.size());
  // Clamped at the start only; a position beyond the end is allowed.
  position_ = std::max<int64_t>(0, base + offset);
  return position_;
}

void TMemoryStream::SetSize(int64_t size) {
  data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
  position_ = std::min(position_, static_cast<int64_t>(data_.size()));
}

void TMemoryStream::Clear() {
  data_.clear();
  // Without this the next write would leave a gap of zeros at the front.
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  int64_t size = source.GetSize();
  data_.resize(static_cast<size_t>(size));
  source.ReadBuffer(data_.data(), size);
  position_ = 0;
}

// Saves the whole content whatever the position, at the current position of `dest`.
void TMemoryStream::SaveToStream(TStream& dest) { dest.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size())); }

void TMemoryStream::LoadFromFile(const UnicodeString& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

std::vector<uint8_t> ReadFileBytes(const UnicodeString& fileName) {
  TMemoryStream file;
  file.LoadFromFile(fileName);
  return file.Bytes();
}

void TMemoryStream::SaveToFile(const UnicodeString& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// ---- TFileStream ------------------------------------------------------------------------

namespace {

std::FILE* OpenFile(const UnicodeString& fileName, TFileMode mode) {
#ifdef _WIN32
  // Indexed by TFileMode, so the entries must keep the order of its enumerators. "w+b" empties an
  // existing file; the others need one to exist.
  static const wchar_t* const modes[] = {L"w+b", L"rb", L"r+b", L"r+b"};
  return _wfopen(reinterpret_cast<const wchar_t*>(fileName.c_str()), modes[mode]);
#else
  static const char* const modes[] = {"w+b", "rb", "r+b", "r+b"};
  return std::fopen(fileName.ToUtf8().c_str(), modes[mode]);
#endif
}

int SeekFile(std::FILE* file, int64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(file, offset, whence);
#else
  return fseeko(file, static_cast<off_t>(offset), whence);
#endif
}

int64_t TellFile(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return ftello(file);
#endif
}

}  // namespace

TFileStream::TFileStream(const UnicodeString& fileName, TFileMode mode) : FileName(fileName) {
  file_ = OpenFile(fileName, mode);
  if (!file_) {
    if (mode == fmCreate) throw EFCreateError("Cannot create file \"" + fileName.ToUtf8() + "\"");
    // Throwing here means the destructor does not run, so fclose never gets a null file.
    throw EFOpenError("Cannot open file \"" + fileName.ToUtf8() + "\"");
  }
}

TFileStream::~TFileStream() { std::fclose(file_); }

// A C stream needs a seek between reading and writing.
void TFileStream::Begin(Transfer transfer) {
  // A seek by 0 keeps the position. None is needed after TFileStream::Seek, which resets last_.
  if (last_ != Transfer::None && last_ != transfer) SeekFile(file_, 0, SEEK_CUR);
  last_ = transfer;
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  Begin(Transfer::Reading);
  return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  Begin(Transfer::Writing);
  return static_cast<int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_));
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  // Indexed by TSeekOrigin, in the order of its enumerators.
  static const int whences[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (SeekFile(file_, offset, whences[origin]) != 0) throw EStreamError("Cannot seek in \"" + FileName.ToUtf8() + "\"");
  last_ = Transfer::None;
  return TellFile(file_);
}

void TFileStream::SetSize(int64_t size) {
  // Buffered writes must reach the file first, or a later flush could write them past the new end.
  std::fflush(file_);
#ifdef _WIN32
  int failed = _chsize_s(_fileno(file_), size);
#else
  int failed = ftruncate(fileno(file_), static_cast<off_t>(size));
#endif
  if (failed) throw EStreamError("Cannot resize \"" + FileName.ToUtf8() + "\"");
  // Pulls the position back to the new end, as the memory stream does.
  if (GetPosition() > size) Seek(size, soBeginning);
}
