// An empty module: it starts, says so on the page, and does nothing more.
#include <emscripten.h>

int main() {
  EM_ASM(document.body.toggleAttribute('data-started', true));
  return 0;
}
