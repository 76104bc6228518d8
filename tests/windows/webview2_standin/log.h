// The record of everything the shell does to the stand-in: one JSON object a
// line, appended to the file MORVEL_STANDIN_LOG names and written through at
// once, so that a process ended abruptly leaves a complete record.
#pragma once

#include <windows.h>

#include <nlohmann/json.hpp>
#include <string_view>

namespace standin {

// Writes {"event": event, "ms": <since the DLL was loaded>, ...fields}.
void record(std::string_view event, nlohmann::json fields = nlohmann::json::object());

// A step the shell got wrong or the play could not finish.
void recordFailure(std::string_view what, nlohmann::json fields = nlohmann::json::object());

// A string the shell handed over, for the log: null when it gave none.
nlohmann::json logged(LPCWSTR text);

// Methods of the interfaces that the stand-in leaves out answer E_NOTIMPL
// and say so in the log.
HRESULT notImplemented(std::string_view method);

}  // namespace standin
