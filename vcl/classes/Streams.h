#pragma once
// Byte streams: the abstract TStream, a growable in-memory stream and a file stream.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "System.h"
#include "TypInfo.h"

VCL_EXCEPTION(EFOpenError, EStreamError);
VCL_EXCEPTION(EFCreateError, EStreamError);

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  // Transfer up to `count` bytes; the result is the number actually moved.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position (clamped to 0 below) and returns it.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual void SetSize(int64_t size) = 0;

  // Exactly `count` bytes or EReadError / EWriteError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies `count` bytes from `source` here (all of `source` when count is 0).
  int64_t CopyFrom(TStream& source, int64_t count);

  int64_t GetPosition() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }
  int64_t GetSize();
  // Bytes between the position and the end: the most any length read here can claim.
  int64_t Remaining() { return GetSize() - GetPosition(); }

  TProperty<TStream, int64_t, &TStream::GetPosition, &TStream::SetPosition> Position{this};
  TProperty<TStream, int64_t, &TStream::GetSize, &TStream::SetSize> Size{this};
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;

  const uint8_t* Memory() const { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }
  void Clear();
  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& dest);
  void LoadFromFile(const UnicodeString& fileName);
  void SaveToFile(const UnicodeString& fileName);

 private:
  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};

enum TFileMode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

// The whole content of a file; EFOpenError naming it when it cannot be opened.
std::vector<uint8_t> ReadFileBytes(const UnicodeString& fileName);

class TFileStream : public TStream {
 public:
  // EFCreateError / EFOpenError naming the file when it cannot be opened.
  TFileStream(const UnicodeString& fileName, TFileMode mode);
  ~TFileStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;

  const UnicodeString FileName;

 private:
  enum class Transfer { None, Reading, Writing };
  void Begin(Transfer transfer);

  std::FILE* file_ = nullptr;
  Transfer last_ = Transfer::None;
};
