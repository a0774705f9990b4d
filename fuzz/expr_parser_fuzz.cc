// Fuzzes the expression parser with arbitrary field texts: no crash, and an accepted vector is
// always finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "modeller/scene/expr.h"
#include "modeller/scene/scene.h"

namespace {

// Keeps the parser's messages of one run (thousands of runs would flood standard error).
class QuietSink : public ErrorSink {
 public:
  void error(const std::string& text) override { texts.push_back(text); }
  ParseMessages texts;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  set_error_sink(&sink);
  const std::string text(reinterpret_cast<const char*>(data), size);  // cut at a NUL byte
  vector v(7, 7, 7);
  sink.texts.clear();
  int r = expr_vector(&v, text.c_str());
  // A caller that takes the messages gets the same result and the same messages, and the sink
  // none of them.
  const ParseMessages reported = sink.texts;
  ParseMessages taken;
  vector again(7, 7, 7);
  if (expr_vector(&again, text.c_str(), &taken) != r || taken != reported) std::abort();
  if (r != 0 && (again.x != v.x || again.y != v.y || again.z != v.z)) std::abort();
  if (sink.texts != reported) std::abort();
  if (r < 0 || r > 2) std::abort();
  if (r == 0 && (v.x != 7 || v.y != 7 || v.z != 7)) std::abort();
  if (r != 0 && (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))) std::abort();
  float x = 7, y = 7, z = 7, w = 7;
  r = expr_vector4d(&x, &y, &z, &w, text.c_str());
  if (r != 0 && (!std::isfinite(x) || !std::isfinite(w))) std::abort();
  lex(text.c_str());
  (void)expression();
  return 0;
}
