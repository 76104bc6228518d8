/*
 * Maps an HTTP status to the phrase sent beside it through a switch over string literals, so the
 * returned view stays valid for the whole run; a status without a case gives an empty view, not an
 * error.
 */
#include "reason_phrase.h"

namespace morvel::win {

std::wstring_view reasonPhrase(int status) {
  switch (status) {
    case 200:
      return L"OK";
    case 204:
      return L"No Content";
    case 206:
      return L"Partial Content";
    case 301:
      return L"Moved Permanently";
    case 304:
      return L"Not Modified";
    case 400:
      return L"Bad Request";
    case 403:
      return L"Forbidden";
    case 404:
      return L"Not Found";
    case 405:
      return L"Method Not Allowed";
    case 412:
      return L"Precondition Failed";
    case 416:
      return L"Range Not Satisfiable";
    case 500:
      return L"Internal Server Error";
    case 501:
      return L"Not Implemented";
    default:
      return L"";
  }
}

}  // namespace morvel::win
