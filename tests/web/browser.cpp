/*
 * Carries the web tests' requests to the controller and its answers back. Ask turns a request
 * object into one JSON line, blocks in pc_ask until the answer line has come, and parses it; the
 * other functions fill in requests for it. The exchange is strictly one answer per request.
 */
#include "browser.h"

#include <emscripten.h>
#include <gtest/gtest.h>

// clang-format off
// Blocking reads and writes on the two pipes to the controller: node runs this program.
EM_JS(char*, pc_ask, (const char* request), {
  const fs = require('fs');
  fs.writeSync(Number(process.env.PC_REQUESTS), UTF8ToString(request) + '\n');
  const parts = [];
  const chunk = Buffer.alloc(65536);
  for (;;) {
    const n = fs.readSync(Number(process.env.PC_ANSWERS), chunk, 0, chunk.length, null);
    if (n === 0) throw new Error('the web controller has gone');
    // The copy is needed because the next read overwrites chunk. Decoding waits until the parts
    // are joined, so a UTF-8 character split between two reads stays whole.
    parts.push(Buffer.from(chunk.subarray(0, n)));
    // Byte 10 is the line feed that ends an answer.
    if (chunk[n - 1] === 10) break;
  }
  const answer = Buffer.concat(parts).toString('utf8');
  const size = lengthBytesUTF8(answer) + 1;
  const out = _malloc(size);
  stringToUTF8(answer, out, size);
  return out;
});
// clang-format on

namespace promptcraft::testing {

using emscripten::val;

val Request(const char* op) {
  val request = val::object();
  request.set("op", std::string(op));
  return request;
}

val Ask(const val& request) {
  std::string line = val::global("JSON").call<std::string>("stringify", request);
  char* answer = pc_ask(line.c_str());
  val parsed = val::global("JSON").call<val>("parse", std::string(answer));
  // pc_ask allocated the answer with _malloc, so it is released here once parsed.
  free(answer);
  if (parsed.hasOwnProperty("error")) {
    ADD_FAILURE() << request["op"].as<std::string>() << ": " << parsed["error"].as<std::string>();
    // The failure does not stop the test; a null value lets Look return normally.
    parsed.set("value", val::null());
  }
  return parsed;
}

val Look(const std::string& script) {
  val request = Request("look");
  request.set("script", script);
  return Ask(request)["value"];
}

std::string Text(const val& value) { return value.isString() ? value.as<std::string>() : ""; }

void OpenPage(const std::string& page, bool overHttp) {
  val request = Request("load");
  request.set("page", page);
  if (overHttp) request.set("over", std::string("http"));
  Ask(request);
}

}  // namespace promptcraft::testing
