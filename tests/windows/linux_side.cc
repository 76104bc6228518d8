/*
 * Turns file operations into single lines of text on standard output and blocks until an answer
 * line arrives on standard input, so a change is confirmed before the calling test goes on. The
 * operations all pass through ask(), which fails by exception when the input ends or the answer
 * does not start with "done". Paths sent out are relative to the scratch root and use "/", while
 * callers get Windows names below MORVEL_SCRATCH_ROOT.
 */
#include "linux_side.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace morvel::testing {
namespace {

// Two digits per byte keep spaces, line breaks and non-ASCII names from splitting the request
// line: "a b" becomes "612062". Empty input gives "-", so the field is still there.
std::string hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out.empty() ? "-" : out;
}

const char* scratchRoot() { return std::getenv("MORVEL_SCRATCH_ROOT"); }

}  // namespace

bool LinuxScratchFolder::available() { return scratchRoot() != nullptr; }

LinuxScratchFolder::LinuxScratchFolder() {
  // Shared by all instances, so that folders of one run get distinct names: folder-0, folder-1 and
  // so on.
  static std::atomic<int> made{0};
  if (!available()) throw std::runtime_error("run me through linux_changes.py");
  relative_ = "folder-" + std::to_string(made++);
  windowsPath_ = std::string(scratchRoot()) + "\\" + relative_;
  ask("mkdir", "");
}

void LinuxScratchFolder::ask(const char* op, const std::string& name, const std::string& text,
                             bool withText) const {
  const std::string path = name.empty() ? relative_ : relative_ + "/" + name;
  std::string line = std::string("@@linux ") + op + " " + hex(path);
  if (withText) line += " " + hex(text);
  // std::endl also flushes; without that the request could stay in the buffer while getline below
  // waits for its answer.
  std::cout << line << std::endl;
  std::string answer;
  if (!std::getline(std::cin, answer) || answer.rfind("done", 0) != 0) {
    throw std::runtime_error("the Linux side did not make the change");
  }
}

void LinuxScratchFolder::write(const std::string& name, const std::string& text) const {
  ask("write", name, text, true);
}
void LinuxScratchFolder::append(const std::string& name, const std::string& text) const {
  ask("append", name, text, true);
}
void LinuxScratchFolder::replace(const std::string& name, const std::string& text) const {
  ask("replace", name, text, true);
}
void LinuxScratchFolder::rename(const std::string& from, const std::string& to) const {
  // The target travels in the text field, and ask() prefixes only the name, so the folder is put
  // before it here.
  ask("rename", from, relative_ + "/" + to, true);
}
void LinuxScratchFolder::remove(const std::string& name) const { ask("remove", name); }
void LinuxScratchFolder::makeFolder(const std::string& name) const { ask("mkdir", name); }
void LinuxScratchFolder::removeTree(const std::string& name) const { ask("rmtree", name); }
// The count is sent as decimal text and then hex-encoded like other text: 100 goes out as
// "313030".
void LinuxScratchFolder::flood(int files) const { ask("flood", "", std::to_string(files), true); }

}  // namespace morvel::testing
