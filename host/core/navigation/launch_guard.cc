#include "navigation/launch_guard.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "support/ascii.h"
#include "support/native_file.h"
#include "support/path_rules.h"

namespace morvel::links {
namespace {

#ifdef _WIN32
// What Windows runs when it is opened: the default PATHEXT (.COM .EXE .BAT
// .CMD .VBS .VBE .JS .JSE .WSF .WSH .MSC), the types that the Attachment
// Manager ranks high risk because the shell runs them (Microsoft's KB 883260
// list: installers, shortcuts, control panel items, help and HTML
// applications, registry files, PowerShell and Monad scripts, screen savers
// and the like), and Java archives, ClickOnce deployments and shell settings
// shortcuts, which the shell also starts. In lower case, with one blank
// before and after each.
constexpr std::string_view kRunnableExtensions =
    " ade adp app application appref-ms asp bas bat cer chm cmd cnt com cpl crt csh der exe fxp"
    " gadget hlp hpj hta inf ins isp its jar js jse ksh library-ms lnk mad maf mag mam maq mar mas"
    " mat mau mav maw mcf mda mdb mde mdt mdw mdz msc msh msh1 msh1xml msh2 msh2xml mshxml msi msp"
    " mst ops osd pcd pif plg prf prg ps1 ps1xml ps2 ps2xml psc1 psc2 psd1 psm1 pst reg scf scr"
    " sct search-ms settingcontent-ms shb shs tmp url vb vbe vbs vsmacros vsw ws wsc wsf wsh xbap"
    " xnk ";

bool isRunnable(const std::string& extension) {
  return !extension.empty() && kRunnableExtensions.find(" " + extension + " ") != std::string::npos;
}
#else
// Extensions of programs, scripts and launchers, in lower case.
constexpr std::array<std::string_view, 25> kRunnableExtensions = {
    "desktop", "sh",  "bash", "zsh",      "csh", "ksh",        "fish",   "py",  "pyw",
    "pl",      "rb",  "php",  "lua",      "tcl", "jar",        "exe",    "msi", "bat",
    "cmd",     "com", "ps1",  "appimage", "run", "flatpakref", "command"};

bool isRunnable(const std::string& extension) {
  for (const std::string_view runnable : kRunnableExtensions) {
    if (extension == runnable) return true;
  }
  return false;
}
#endif

std::string lowerExtension(std::string_view path) {
#ifdef _WIN32
  // Windows drops dots and blanks that end a name: "setup.exe. " opens
  // setup.exe.
  while (!path.empty() && (path.back() == '.' || path.back() == ' ')) path.remove_suffix(1);
#endif
  std::size_t name = path.size();
  while (name > 0 && !paths::isSeparator(path[name - 1], paths::kNative)) --name;
  const std::size_t dot = path.rfind('.');
  // A dot that starts the name (".profile") or lies in a folder's name
  // begins no extension.
  if (dot == std::string::npos || (name > 0 && dot < name + 1)) return {};
  return ascii::toLower(path.substr(dot + 1));
}

// A script ("#!") or a program (ELF) by its first bytes, whatever its name.
// Windows goes by the extension alone.
bool startsLikeProgram(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  NativeFile file(path);
  if (!file.isOpen()) return false;  // unreadable: its application cannot read it either
  std::array<char, 4> head{};
  const std::int64_t got = file.read(head.data(), head.size());
  if (got >= 2 && head[0] == '#' && head[1] == '!') return true;
  return got == 4 && std::memcmp(head.data(),
                                 "\x7f"
                                 "ELF",
                                 4) == 0;
#endif
}

}  // namespace

std::optional<std::string> refusalToHandOn(const std::string& path) {
  const std::optional<FileStatus> status = statusOf(path);
  if (!status) return std::string(std::strerror(errno));
  if (status->kind == FileStatus::Kind::Folder) return std::nullopt;
  if (status->kind != FileStatus::Kind::Regular) return std::string("not a regular file");
  if (status->executable) return std::string("an executable");
  if (isRunnable(lowerExtension(path))) return std::string("a program, script or desktop entry");
  if (startsLikeProgram(path)) return std::string("a program or script");
  return std::nullopt;
}

}  // namespace morvel::links
