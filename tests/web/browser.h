// The web tests' way to the browser: each request goes, as one JSON line, to the controller that
// runs this program (web_controller.py), which acts in headless Chromium and answers.
#pragma once

#include <emscripten/val.h>

#include <string>

namespace promptcraft::testing {

// An object to fill with the request's fields; "op" names what the controller does.
emscripten::val Request(const char* op);

// Sends the request and returns the controller's answer; a failure of the controller fails the
// test that asked.
emscripten::val Ask(const emscripten::val& request);

// Reads the page: `script` is an expression over the functions of page_reader.js.
emscripten::val Look(const std::string& script);

// A string the page gave, or empty when it gave none.
std::string Text(const emscripten::val& value);

// The page under test, opened from its file or from a local HTTP server.
void OpenPage(const std::string& page, bool overHttp = false);

}  // namespace promptcraft::testing
