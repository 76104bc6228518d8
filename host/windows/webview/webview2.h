// The WebView2 SDK's interfaces, with the Windows headers they need first.
#pragma once

#include <windows.h>
// objidl.h and the SDK need the types of windows.h first.
#include <objidl.h>

#include "WebView2.h"
