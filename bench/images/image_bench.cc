// Measures the image rewrite against a plain copy of the same text, and the
// local image endpoint against `cat` reading the same file, side by side.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/asset_handler.h"
#include "http/url_query.h"
#include "images/image_rewrite.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The best of several runs, in seconds: the least disturbed by other work.
double bestOf(int runs, const std::function<void()>& work) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// This thread's CPU time in seconds: unlike the wall clock, it does not grow
// while other processes have the cores.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The best wall time and the best thread CPU time of one run of `work`,
// folded into `wall` and `cpu`.
void timeOnce(const std::function<void()>& work, double& wall, double& cpu) {
  const double cpuStart = threadCpuSeconds();
  const auto start = Clock::now();
  work();
  const auto end = Clock::now();
  const double cpuEnd = threadCpuSeconds();
  wall = std::min(wall, std::chrono::duration<double>(end - start).count());
  cpu = std::min(cpu, cpuEnd - cpuStart);
}

// About 10 MB of prose with 10,000 image references, Markdown and HTML.
std::string sampleDocument() {
  const std::string prose =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
      "incididunt ut labore et dolore magna aliqua. [A link](https://example.com) and `code`! ";
  std::string text;
  text.reserve(10'500'000);
  for (int i = 0; i < 10'000; ++i) {
    text += "## Section " + std::to_string(i) + "\n\n";
    while (text.size() < static_cast<std::size_t>(i + 1) * 1'000) text += prose;
    text += i % 2 == 0
                ? "\n\n![figure " + std::to_string(i) + "](images/figure " + std::to_string(i) +
                      ".png \"Figure\")\n\n"
                : "\n\n<img src=\"../shared/图 " + std::to_string(i) + ".png\" width=\"40\">\n\n";
  }
  return text;
}

void benchRewrite() {
  const std::string text = sampleDocument();
  // The floor copies the text into a fresh string, as the rewrite builds
  // its result in one; each result lives on until the next run of its kind
  // replaces it, as a read's text does. The runs alternate, so neither gets
  // memory warmed by a run of its own kind just before.
  std::string copied;
  std::string rewritten;
  double copyWall = 1e9;
  double copyCpu = 1e9;
  double rewriteWall = 1e9;
  double rewriteCpu = 1e9;
  for (int i = 0; i < 9; ++i) {
    timeOnce([&] { copied = std::string(text); }, copyWall, copyCpu);
    timeOnce([&] { rewritten = morvel::convertImagePaths(text, "/home/me/notes"); }, rewriteWall,
             rewriteCpu);
  }
  std::printf(
      "image rewrite: %.1f MB, 10000 references; floor = a copy of the text into a fresh string\n"
      "  wall time:       rewrite %.2f ms, floor %.2f ms, ratio %.1fx (target <= 10x)\n"
      "  thread CPU time: rewrite %.2f ms, floor %.2f ms, ratio %.1fx (target <= 10x)\n",
      static_cast<double>(text.size()) / 1e6, rewriteWall * 1e3, copyWall * 1e3,
      rewriteWall / copyWall, rewriteCpu * 1e3, copyCpu * 1e3, rewriteCpu / copyCpu);
  if (rewritten.size() <= text.size() || copied != text) {
    std::printf("unexpected rewrite result\n");
  }
}

double runCat(const std::string& path, int times) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char cat[] = "cat";
  std::string file = path;
  char* argv[] = {cat, file.data(), nullptr};
  const auto start = Clock::now();
  for (int i = 0; i < times; ++i) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) std::exit(1);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void benchEndpoint() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morvel-image-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string image = (folder / "photo 1.png").string();
  {
    std::string bytes(5 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    std::ofstream(image, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  morvel::App app("");
  morvel::AssetHandler handler(app);
  morvel::http::Request request;
  request.path = "/local-image.png";
  request.query = "path=" + morvel::url::encodeQueryValue(image);

  constexpr int kTimes = 100;
  runCat(image, 3);  // warm the page cache for both
  std::size_t served = 0;
  const double endpoint = bestOf(3, [&] {
    for (int i = 0; i < kTimes; ++i) served += handler.ServeHTTP(request).body.size();
  });
  const double cat = std::min(runCat(image, kTimes), runCat(image, kTimes));
  const double megabytes = 5.0 * kTimes;
  std::printf(
      "local image endpoint: 5 MB image x %d: endpoint %.0f MB/s, cat %.0f MB/s, "
      "ratio %.2fx (target >= 0.5x)\n",
      kTimes, megabytes / endpoint, megabytes / cat, cat / endpoint);
  if (served != std::size_t{3} * kTimes * (5 << 20)) std::printf("unexpected answer size\n");
  std::filesystem::remove_all(folder);
}

}  // namespace

int main() {
  benchRewrite();
  benchEndpoint();
  return 0;
}
