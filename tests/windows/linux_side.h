// File changes made by the Linux side, through the driver that runs this
// program under Wine (linux_changes.py), so that they reach the watcher as
// another program's changes do.
#pragma once

#include <string>

namespace morvel::testing {

class LinuxScratchFolder {
 public:
  // A new empty folder below the driver's scratch folder.
  LinuxScratchFolder();

  // False when the program runs without the driver.
  static bool available();

  std::string path() const { return windowsPath_; }  // the Windows name, in UTF-8
  std::string at(const std::string& name) const { return windowsPath_ + "\\" + name; }

  void write(const std::string& name, const std::string& text) const;
  void append(const std::string& name, const std::string& text) const;
  // Writes a temporary file and renames it onto the name, as many editors do.
  void replace(const std::string& name, const std::string& text) const;
  void rename(const std::string& from, const std::string& to) const;
  void remove(const std::string& name) const;
  void makeFolder(const std::string& name) const;
  void removeTree(const std::string& name) const;  // "" for the folder itself
  void flood(int files) const;                     // files with long names, all at once

 private:
  void ask(const char* op, const std::string& name, const std::string& text = "",
           bool withText = false) const;

  std::string relative_;  // below the scratch root, with "/"
  std::string windowsPath_;
};

}  // namespace morvel::testing
