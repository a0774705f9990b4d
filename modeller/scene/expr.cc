// Recursive-descent parser of the arithmetic expressions in vector fields, and the splitting
// of "x;y;z" and "x;y;z;w" texts into their parts.
#include "modeller/scene/expr.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "modeller/scene/scene.h"

namespace {

// Below this magnitude a divisor counts as zero.
constexpr double kDivisionGuard = 1e-12;

// The current token: one expression is parsed at a time.
struct Token {
  int art = 0;           // 1 number, 0 operator
  float wert = 0.0f;     // a number's value
  char op = 0;           // an operator's character
  char verbraucht = 0;   // 1: used; the next request reads a new token
};

// One parse: the current token, the text position, and where its messages go (a caller's list,
// or with none the scene's error sink).
class Parser {
 public:
  explicit Parser(ParseMessages* messages) : messages_(messages) {}

  void error(int code) {
    if (messages_)
      messages_->push_back(parse_error_text(code));
    else
      report_error(parse_error_text(code));
  }

  int lex(const char* text) {
    if (text) {
      pos_ = text;
      morph_.verbraucht = 1;
    } else if (morph_.verbraucht) {
      read_token();
    }
    return 1;
  }

  float expression() {
    lex(nullptr);
    unsigned char negate = 0;
    if (is_op('-')) {
      morph_.verbraucht = 1;
      negate = 1;
    }
    return expr(negate);
  }

  float expr(unsigned char negate) {
    float v = term(negate);
    for (;;) {
      lex(nullptr);
      if (!is_op('+') && !is_op('-')) break;
      char op = morph_.op;
      morph_.verbraucht = 1;
      float d = term(0);
      v = op == '+' ? v + d : v - d;
    }
    return v;
  }

  float term(unsigned char negate) {
    float v = fact(negate);
    for (;;) {
      lex(nullptr);
      if (!is_op('*') && !is_op('/')) break;
      char op = morph_.op;
      morph_.verbraucht = 1;
      float d = fact(0);
      if (op == '*') {
        v = v * d;
      } else if (std::fabs(static_cast<double>(d)) > kDivisionGuard) {
        v = v / d;
      } else {
        error(1);  // also for a NaN divisor: the left operand stands
      }
    }
    return v;
  }

  float fact(unsigned char negate) {
    lex(nullptr);
    if (morph_.art == 1) {
      morph_.verbraucht = 1;
      return negate ? -morph_.wert : morph_.wert;
    }
    if (is_op('(')) {
      morph_.verbraucht = 1;
      float v = expression();
      lex(nullptr);
      if (is_op(')')) {
        morph_.verbraucht = 1;
        return negate ? -v : v;
      }
    }
    error(2);
    return 0.0f;
  }

  // Evaluates one part of a vector text.
  float eval_part(const std::string& part) {
    lex(part.c_str());
    float v = expression();
    pos_ = "";  // the part's text ends with this call
    return v;
  }

  // Splits text (after an optional "@") into n parts separated by ";": every part but the last
  // at most kExprPartMax characters, the last at most kExprLastPartMax and free of ";".
  // Returns 0 on a violation (error 3 reported), else 1 or 2.
  int split_parts(const char* text, unsigned max_len, int n, std::string* parts) {
    if (!text || std::strlen(text) > max_len) {
      error(3);
      return 0;
    }
    int result = 1;
    if (*text == '@') {
      result = 2;
      ++text;
    }
    const char* p = text;
    for (int i = 0; i < n - 1; ++i) {
      const char* semi = std::strchr(p, ';');
      if (!semi || static_cast<unsigned>(semi - p) > kExprPartMax) {
        error(3);
        return 0;
      }
      parts[i].assign(p, semi);
      p = semi + 1;
    }
    if (std::strlen(p) > kExprLastPartMax || std::strchr(p, ';')) {
      error(3);
      return 0;
    }
    parts[n - 1] = p;
    return result;
  }

  // Parses the n parts of text into out; the result as expr_vector gives it.
  int parts(const char* text, unsigned max_len, int n, float* out) {
    std::string texts[4];
    const int result = split_parts(text, max_len, n, texts);
    if (result == 0) return 0;
    float vals[4];
    for (int i = 0; i < n; ++i) vals[i] = eval_part(texts[i]);
    for (int i = 0; i < n; ++i) {
      if (!std::isfinite(vals[i])) {
        error(2);
        return 0;
      }
    }
    for (int i = 0; i < n; ++i) out[i] = vals[i];
    return result;
  }

 private:
  bool is_op(char c) const { return morph_.art == 0 && morph_.op == c; }

  // Reads the next token at pos_.
  void read_token() {
    while (*pos_ == ' ') ++pos_;
    if (*pos_ != '\0' && oper(*pos_)) {
      morph_.art = 0;
      morph_.op = *pos_++;
    } else {
      const char* end = pos_;
      float f = 0.0f;
      morph_.art = 1;
      morph_.op = 0;
      if (base::scan_float(pos_, &f, &end) == base::NumberScan::out_of_range) {
        // "inf", "nan" or a number beyond single precision never reaches a value.
        error(2);
        f = 0.0f;
      }
      pos_ = end;
      morph_.wert = f;
    }
    morph_.verbraucht = 0;
  }

  Token morph_;
  const char* pos_ = "";
  ParseMessages* messages_;
};

// The parser of the single-expression interface (lex, expression, ...): it reports through
// the scene's error sink.
Parser& sink_parser() {
  static Parser parser(nullptr);
  return parser;
}

// Reports each message of a parse through the scene's error sink, in order.
void report_all(const ParseMessages& messages) {
  for (const std::string& m : messages) report_error(m);
}

}  // namespace

const char* parse_error_text(int code) {
  switch (code) {
    case 1: return "Parsing: Division durch Null!";
    case 2: return "Parsing: Kein Mathematisch richtiger Ausdruck!";
    case 3: return "Parsing: Der Ausdruck ist zu lang!";
    default: return "Parsing: Unbekannter Fehler!";
  }
}

void error(int code) { report_error(parse_error_text(code)); }

bool oper(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

int lex(const char* text) { return sink_parser().lex(text); }
float expression() { return sink_parser().expression(); }
float expr(unsigned char negate) { return sink_parser().expr(negate); }
float term(unsigned char negate) { return sink_parser().term(negate); }
float fact(unsigned char negate) { return sink_parser().fact(negate); }

namespace {

// Parses the n parts of text into out with a message list of its own, adds its messages to
// *messages, and refuses (0, out unchanged) a text that gave any.
int strict_parts(const char* text, unsigned max_len, int n, float* out, ParseMessages* messages) {
  ParseMessages own;
  float vals[4];
  const int result = Parser(&own).parts(text, max_len, n, vals);
  messages->insert(messages->end(), own.begin(), own.end());
  if (result == 0 || !own.empty()) return 0;
  for (int i = 0; i < n; ++i) out[i] = vals[i];
  return result;
}

// Runs read with a message list and then reports the messages through the error sink.
template <class Read>
int reporting(Read read) {
  ParseMessages messages;
  const int result = read(&messages);
  report_all(messages);
  return result;
}

// Runs read with a message list; when it refuses the text, reports one text through the error
// sink: the messages, then refusal, each on a line of its own.
template <class Read>
int refusing(Read read, const char* refusal) {
  ParseMessages messages;
  const int result = read(&messages);
  if (result == 0) {
    std::string text;
    for (const std::string& m : messages) text += m + "\n";
    text += refusal ? refusal : "";
    report_error(text);
  }
  return result;
}

}  // namespace

int expr_vector(vector* v, const char* text, ParseMessages* messages) {
  float xyz[3];
  const int result = Parser(messages).parts(text, kExprVectorMax, 3, xyz);
  if (result != 0) *v = vector(xyz[0], xyz[1], xyz[2]);
  return result;
}

int expr_vector4d(float* x, float* y, float* z, float* w, const char* text, ParseMessages* messages) {
  float xyzw[4] = {*x, *y, *z, *w};
  const int result = Parser(messages).parts(text, kExprVector4dMax, 4, xyzw);
  *x = xyzw[0];
  *y = xyzw[1];
  *z = xyzw[2];
  *w = xyzw[3];
  return result;
}

int expr_vector_strict(vector* v, const char* text, ParseMessages* messages) {
  float xyz[3] = {v->x, v->y, v->z};
  const int result = strict_parts(text, kExprVectorMax, 3, xyz, messages);
  *v = vector(xyz[0], xyz[1], xyz[2]);
  return result;
}

int expr_vector4d_strict(float* x, float* y, float* z, float* w, const char* text, ParseMessages* messages) {
  float xyzw[4] = {*x, *y, *z, *w};
  const int result = strict_parts(text, kExprVector4dMax, 4, xyzw, messages);
  *x = xyzw[0];
  *y = xyzw[1];
  *z = xyzw[2];
  *w = xyzw[3];
  return result;
}

int expr_vector(vector* v, const char* text) {
  return reporting([&](ParseMessages* m) { return expr_vector(v, text, m); });
}

int expr_vector4d(float* x, float* y, float* z, float* w, const char* text) {
  return reporting([&](ParseMessages* m) { return expr_vector4d(x, y, z, w, text, m); });
}

int expr_vector_field(vector* v, const char* text, const char* refusal) {
  return refusing([&](ParseMessages* m) { return expr_vector_strict(v, text, m); }, refusal);
}

int expr_vector4d_field(float* x, float* y, float* z, float* w, const char* text, const char* refusal) {
  return refusing([&](ParseMessages* m) { return expr_vector4d_strict(x, y, z, w, text, m); }, refusal);
}
