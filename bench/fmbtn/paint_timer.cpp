// fmbtn_paint_timer: microseconds per paint of the three measured faces, so that the same
// program built for Windows times the real GDI under Wine. Each face is painted for about a
// second, in batches; the line gives the thread's CPU time per paint over all batches (the
// figure that a busy shared machine disturbs least) and the fastest batch's wall time:
//   NAME CPU_US FASTEST_WALL_US
#include <algorithm>
#include <chrono>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "paint_faces.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread, in microseconds.
double ThreadCpuMicroseconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return double(ticks(kernel) + ticks(user)) / 10.0;  // 100 ns ticks
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
#endif
}

void TimeFace(const char* name, TFace face) {
  THostedButton host(face);
  TFMBtn& button = host.Button();
  // A batch of about a millisecond keeps the clock's own cost out of the figure.
  int batch = 1;
  for (;;) {
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) button.fnRender();
    if (Clock::now() - start > std::chrono::milliseconds(1) || batch >= (1 << 20)) break;
    batch *= 2;
  }
  double fastest = 1e300;
  long paints = 0;
  const double cpu_start = ThreadCpuMicroseconds();
  const auto end = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < end || paints < 5L * batch) {
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) button.fnRender();
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    fastest = std::min(fastest, took.count() / batch);
    paints += batch;
  }
  const double cpu = (ThreadCpuMicroseconds() - cpu_start) / double(paints);
  std::printf("%s %.3f %.3f\n", name, cpu, fastest);
  std::fflush(stdout);
}

}  // namespace

int main() {
  TimeFace("default_90x40", TFace::Default);
  TimeFace("picture_caption_90x40", TFace::PictureAndTurnedCaption);
  TimeFace("full_hd", TFace::FullHd);
  return 0;
}
