// Following a link of the open document.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/error_box.h"
#include "navigation/launch_guard.h"
#include "navigation/link_target.h"
#include "support/native_file.h"

namespace morvel {
namespace {

void reportRefusal(const std::string& address, const std::string& reason) {
  std::printf("refused to open link %s: %s\n", address.c_str(), reason.c_str());
  std::fflush(stdout);
}

// The Markdown file beside a missing page of a generated site that the page
// would have been made from, when there is one.
std::optional<std::string> markdownSourceOf(const std::string& pagePath) {
  for (std::string& source : links::markdownSourcesOf(pagePath)) {
    const std::optional<FileStatus> status = statusOf(source);
    if (status && status->kind == FileStatus::Kind::Regular) return std::move(source);
  }
  return std::nullopt;
}

}  // namespace

std::string App::OpenLink(const std::string& address) {
  std::string folder = documentState().basePath;
  // Before any document, a relative address is taken as a relative path is.
  if (folder.empty()) folder = ".";
  const links::LinkTarget target = links::resolveLink(address, folder);
  if (target.kind == links::LinkKind::Refused) {
    reportRefusal(address, target.reason);
    return {};
  }

  const std::optional<FileStatus> status = statusOf(target.path);
  if (!status) {
    const int failure = errno;
    if (failure != ENOENT && failure != ENOTDIR) {
      reportRefusal(address, target.path + ": " + std::strerror(failure));
      return {};
    }
    if (std::optional<std::string> source = markdownSourceOf(target.path)) return *source;
    const Result<std::string> closed = showErrorBox(*ctx, "文件不存在: " + target.path);
    if (!closed.ok()) reportRefusal(address, closed.error().message);
    return {};
  }

  if (target.kind == links::LinkKind::Markdown) {
    // A FIFO or a device would keep the read waiting; a folder has no text.
    if (status->kind != FileStatus::Kind::Regular) {
      reportRefusal(address, target.path + ": not a regular file");
      return {};
    }
    return target.path;
  }

  if (const std::optional<std::string> refusal = links::refusalToHandOn(target.path)) {
    reportRefusal(address, target.path + ": " + *refusal);
    return {};
  }
  const Status opened = ctx->openWithDefaultApplication(target.path);
  if (!opened.ok()) reportRefusal(address, opened.error().message);
  return {};
}

}  // namespace morvel
