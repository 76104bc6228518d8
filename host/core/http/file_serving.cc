/*
 * Turns one file on the disk into a complete HTTP answer. serveFile opens the file, reads its
 * status, weighs the preconditions, resolves the Range and only then reads content, so a 304, 412
 * or 416 costs no read of the file's bytes. The Response passed in is handed from step to step by
 * move: once a helper has taken it, serveFile returns that helper's result and does not touch the
 * old object again. Failures go through fileServingError, which strips the headers that described
 * the file.
 */
#include "http/file_serving.h"

#include <cerrno>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "http/byte_ranges.h"
#include "http/http_date.h"
#include "support/native_file.h"

namespace morvel::http {
namespace {

// ENOTDIR means that a name in the middle of the path is not a folder, as in "a.md/b"; to the
// client that is a missing file too.
Response errorFor(int error, Response answer) {
  if (error == ENOENT || error == ENOTDIR) {
    return fileServingError(std::move(answer), 404, "404 page not found");
  }
  if (error == EACCES || error == EPERM) {
    return fileServingError(std::move(answer), 403, "403 Forbidden");
  }
  return fileServingError(std::move(answer), 500, "500 Internal Server Error");
}

// Appends `length` bytes from `offset`; false when the file ends early
// (it shrank since its status was read) or a read fails.
bool appendBytes(NativeFile& file, std::uint64_t offset, std::uint64_t length, std::string& out) {
  const std::size_t at = out.size();
  // The buffer takes its final size first and is filled in place. After a failed read its tail is
  // still zero bytes, so callers must give up the whole body. The resize may throw bad_alloc,
  // which serveFile catches.
  out.resize(at + length);
  std::size_t done = 0;
  while (done < length) {
    const std::int64_t n = file.readAt(offset + done, out.data() + at + done, length - done);
    // A short read is continued from where it stopped, but zero bytes must end the loop, or a file
    // that shrank would keep it running for ever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// None stands for a header that is absent, empty or unusable. It is kept apart from True because
// only None lets the matching date header be consulted.
enum class Condition { None, True, False };

// Entity tags: the files carry none, so only "*" can match.
Condition anyTagMatches(std::string_view list) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view tag = list.substr(0, comma);
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    if (tag.starts_with('*')) return Condition::True;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return Condition::False;
}

Condition checkIfMatch(const Request& request) {
  const std::string_view value = headerValue(request.headers, "If-Match");
  return value.empty() ? Condition::None : anyTagMatches(value);
}

// The sense is turned round: this condition holds when no tag matches. "*" gives False, since the
// file is known to exist by now; a list of ordinary tags gives True, and If-Modified-Since is then
// not looked at.
Condition checkIfNoneMatch(const Request& request) {
  const std::string_view value = headerValue(request.headers, "If-None-Match");
  if (value.empty()) return Condition::None;
  return anyTagMatches(value) == Condition::True ? Condition::False : Condition::True;
}

// True when the file has not changed since the date of `header`.
Condition unchangedSince(const Request& request, std::string_view header, std::int64_t modified) {
  const std::string_view value = headerValue(request.headers, header);
  if (value.empty()) return Condition::None;
  const std::optional<std::int64_t> since = parseHttpDate(value);
  // A date that cannot be parsed counts as no header at all, so it neither blocks the request nor
  // yields a 304.
  if (!since) return Condition::None;
  // Equal counts as unchanged: a client normally sends back the very Last-Modified value it was
  // given.
  return modified <= *since ? Condition::True : Condition::False;
}

bool isGetOrHead(const Request& request) {
  return request.method == "GET" || request.method == "HEAD";
}

Response notModified(Response answer) {
  answer.status = 304;
  answer.removeHeader("Content-Type");
  answer.removeHeader("Content-Length");
  answer.removeHeader("Content-Encoding");
  answer.body.clear();
  return answer;
}

// The preconditions in the order HTTP evaluates them: If-Match, else
// If-Unmodified-Since; then If-None-Match, else If-Modified-Since.
std::optional<Response> checkPreconditions(const Request& request, std::int64_t modified,
                                           Response& answer) {
  // `answer` is moved from only on the paths that return a Response. With nullopt it is intact,
  // and serveFile goes on filling it.
  Condition match = checkIfMatch(request);
  if (match == Condition::None) match = unchangedSince(request, "If-Unmodified-Since", modified);
  if (match == Condition::False) {
    return fileServingError(std::move(answer), 412, "412 Precondition Failed");
  }
  switch (checkIfNoneMatch(request)) {
    case Condition::False:
      if (isGetOrHead(request)) return notModified(std::move(answer));
      return fileServingError(std::move(answer), 412, "412 Precondition Failed");
    case Condition::None:
      if (isGetOrHead(request) &&
          unchangedSince(request, "If-Modified-Since", modified) == Condition::True) {
        return notModified(std::move(answer));
      }
      break;
    case Condition::True:
      break;
  }
  return std::nullopt;
}

// A Range applies unless If-Range names another version of the file.
std::string_view effectiveRange(const Request& request, std::int64_t modified) {
  const std::string_view range = headerValue(request.headers, "Range");
  const std::string_view ifRange = headerValue(request.headers, "If-Range");
  if (range.empty() || ifRange.empty() || !isGetOrHead(request)) return range;
  const std::optional<std::int64_t> date = parseHttpDate(ifRange);
  // The dates must be equal, not just in order, or a client could join parts of two versions. An
  // entity tag does not parse as a date, so it drops the range and the whole file is sent.
  return date && *date == modified ? range : std::string_view();
}

// The end position is inclusive: start 20 and length 10 in a file of 100 bytes give "bytes
// 20-29/100". The length must be at least 1, or the end would fall before the start.
std::string contentRange(const ByteRange& range, std::uint64_t size) {
  return "bytes " + std::to_string(range.start) + "-" +
         std::to_string(range.start + range.length - 1) + "/" + std::to_string(size);
}

// Four draws of 32 bits give eight hex digits each, 32 characters in all. The file is not searched
// for the boundary; that it does not occur there rests on its randomness.
std::string randomBoundary() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string boundary;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits = device();
    for (int j = 0; j < 8; ++j, bits >>= 4) boundary.push_back(kHex[bits & 0xF]);
  }
  return boundary;
}

}  // namespace

Response fileServingError(Response answer, int status, std::string_view text) {
  for (const std::string_view name :
       {"Cache-Control", "Last-Modified", "ETag", "Content-Encoding", "Content-Length"}) {
    answer.removeHeader(name);
  }
  setPlainText(answer, status, text);
  return answer;
}

Response serveFile(const Request& request, std::string_view path, Response answer) {
  // The open does not block on a named pipe, so it cannot hold the request
  // open; a folder opens too, on Windows as well.
  NativeFile file{std::string(path)};
  if (!file.isOpen()) return errorFor(errno, std::move(answer));
  const std::optional<FileStatus> status = file.status();
  if (!status) return errorFor(errno, std::move(answer));

  if (status->kind == FileStatus::Kind::Folder) {
    // A folder: send the client on to the folder form of the request's path.
    std::string decoded;
    if (!decodePath(request.path, decoded)) decoded = request.path;
    // The last name is enough because a relative Location is resolved against the request's
    // address: "/docs/guide" with the query "a=1" gives "guide/?a=1".
    std::string location = decoded.substr(decoded.rfind('/') + 1) + "/";
    if (!request.query.empty()) location += "?" + request.query;
    answer.status = 301;
    answer.setHeader("Location", std::move(location));
    return answer;
  }

  const std::int64_t modified = status->modifiedSeconds;
  const std::uint64_t size = status->size;
  // Set before the preconditions are checked, so that a 304 carries it; error answers drop it
  // again.
  answer.setHeader("Last-Modified", formatHttpDate(modified));
  if (std::optional<Response> done = checkPreconditions(request, modified, answer)) {
    return std::move(*done);
  }

  RangeRequest range = parseRange(effectiveRange(request, modified), size);
  switch (range.kind) {
    case RangeRequest::Kind::Invalid:
      return fileServingError(std::move(answer), 416, "416 Requested Range Not Satisfiable");
    case RangeRequest::Kind::NotSatisfiable:
      // Clients that send a Range with every request still get an empty file.
      if (size == 0) break;
      answer.setHeader("Content-Range", "bytes */" + std::to_string(size));
      return fileServingError(std::move(answer), 416, "416 Requested Range Not Satisfiable");
    case RangeRequest::Kind::Parts: {
      // Overlapping ranges can add up to more than the file: 0-5 and 2-9 of 10 bytes make 6 + 8 =
      // 14. Clearing the list is what selects the whole file, since the code below tests the list
      // and not the kind.
      std::uint64_t total = 0;
      for (const ByteRange& part : range.ranges) total += part.length;
      // More bytes than the file holds: the request is ignored, not answered.
      if (total > size) range.ranges.clear();
      break;
    }
    case RangeRequest::Kind::Whole:
      break;
  }

  // HEAD takes the same branches and gets the same lengths and size refusals as GET; only the
  // reading is skipped.
  const bool withBody = request.method != "HEAD";
  const std::string contentType(answer.header("Content-Type"));
  std::string body;
  try {
    if (range.ranges.empty()) {
      if (size > kMaxAnswerBytes) {
        return fileServingError(std::move(answer), 500, "500 Internal Server Error");
      }
      if (withBody && !appendBytes(file, 0, size, body)) {
        return fileServingError(std::move(answer), 500, "500 Internal Server Error");
      }
      answer.setHeader("Content-Length", std::to_string(size));
    } else if (range.ranges.size() == 1) {
      const ByteRange& part = range.ranges.front();
      // The limit applies to the part, not the file, so a small range of a file above the limit is
      // still answered.
      if (part.length > kMaxAnswerBytes) {
        return fileServingError(std::move(answer), 500, "500 Internal Server Error");
      }
      if (withBody && !appendBytes(file, part.start, part.length, body)) {
        return fileServingError(std::move(answer), 500, "500 Internal Server Error");
      }
      // Status and Content-Range wait until the read has succeeded: fileServingError would leave
      // an earlier Content-Range on the 500.
      answer.status = 206;
      answer.setHeader("Content-Range", contentRange(part, size));
      answer.setHeader("Content-Length", std::to_string(part.length));
    } else {
      const std::string boundary = randomBoundary();
      std::uint64_t length = 0;
      std::vector<std::string> heads;
      // All part heads are built before any content is read, because Content-Length must be exact
      // and HEAD needs it too. The line break before a boundary belongs to the delimiter, so the
      // first head goes without it.
      for (const ByteRange& part : range.ranges) {
        std::string head = heads.empty() ? "--" : "\r\n--";
        head.append(boundary).append("\r\nContent-Range: ").append(contentRange(part, size));
        head.append("\r\nContent-Type: ").append(contentType).append("\r\n\r\n");
        heads.push_back(std::move(head));
        length += heads.back().size() + part.length;
      }
      const std::string tail = "\r\n--" + boundary + "--\r\n";
      length += tail.size();
      if (length > kMaxAnswerBytes) {
        return fileServingError(std::move(answer), 500, "500 Internal Server Error");
      }
      if (withBody) {
        // The exact length is already known, so appending the parts does not move a large body
        // again and again.
        body.reserve(length);
        for (std::size_t i = 0; i < heads.size(); ++i) {
          body += heads[i];
          if (!appendBytes(file, range.ranges[i].start, range.ranges[i].length, body)) {
            return fileServingError(std::move(answer), 500, "500 Internal Server Error");
          }
        }
        body += tail;
      }
      answer.status = 206;
      answer.setHeader("Content-Type", "multipart/byteranges; boundary=" + boundary);
      answer.setHeader("Content-Length", std::to_string(length));
    }
  } catch (const std::bad_alloc&) {
    return fileServingError(std::move(answer), 500, "500 Internal Server Error");
  }

  answer.setHeader("Accept-Ranges", "bytes");
  answer.body = std::move(body);
  // bodyView prefers a static body, so a flag left set in the passed answer would hide the bytes
  // just read.
  answer.hasStaticBody = false;
  return answer;
}

}  // namespace morvel::http
