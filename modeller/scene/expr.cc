// Recursive-descent parser of the arithmetic expressions in vector fields, and the splitting
// of "x;y;z" and "x;y;z;w" texts into their parts.
#include "modeller/scene/expr.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/numbers.h"
#include "modeller/scene/scene.h"

namespace {

// Below this magnitude a divisor counts as zero.
constexpr double kDivisionGuard = 1e-12;

// The current token and the text position: one expression is parsed at a time.
struct Token {
  int art = 0;           // 1 number, 0 operator
  float wert = 0.0f;     // a number's value
  char op = 0;           // an operator's character
  char verbraucht = 0;   // 1: used; the next request reads a new token
};

Token morph;
const char* pos = "";

// Errors reported so far: the strict readers compare it before and after a parse.
unsigned long reported_errors = 0;

bool is_op(char c) { return morph.art == 0 && morph.op == c; }

// Reads the next token at pos.
void read_token() {
  while (*pos == ' ') ++pos;
  if (*pos != '\0' && oper(*pos)) {
    morph.art = 0;
    morph.op = *pos++;
  } else {
    const char* end = pos;
    float f = 0.0f;
    morph.art = 1;
    morph.op = 0;
    if (base::scan_float(pos, &f, &end) == base::NumberScan::out_of_range) {
      // "inf", "nan" or a number beyond single precision never reaches a value.
      error(2);
      f = 0.0f;
    }
    pos = end;
    morph.wert = f;
  }
  morph.verbraucht = 0;
}

// Evaluates one part of a vector text.
float eval_part(const std::string& part) {
  lex(part.c_str());
  float v = expression();
  pos = "";  // the part's text ends with this call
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

}  // namespace

const char* parse_error_text(int code) {
  switch (code) {
    case 1: return "Parsing: Division durch Null!";
    case 2: return "Parsing: Kein Mathematisch richtiger Ausdruck!";
    case 3: return "Parsing: Der Ausdruck ist zu lang!";
    default: return "Parsing: Unbekannter Fehler!";
  }
}

void error(int code) {
  ++reported_errors;
  report_error(parse_error_text(code));
}

bool oper(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

int lex(const char* text) {
  if (text) {
    pos = text;
    morph.verbraucht = 1;
  } else if (morph.verbraucht) {
    read_token();
  }
  return 1;
}

float expression() {
  lex(nullptr);
  unsigned char negate = 0;
  if (is_op('-')) {
    morph.verbraucht = 1;
    negate = 1;
  }
  return expr(negate);
}

float expr(unsigned char negate) {
  float v = term(negate);
  for (;;) {
    lex(nullptr);
    if (!is_op('+') && !is_op('-')) break;
    char op = morph.op;
    morph.verbraucht = 1;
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
    char op = morph.op;
    morph.verbraucht = 1;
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
  if (morph.art == 1) {
    morph.verbraucht = 1;
    return negate ? -morph.wert : morph.wert;
  }
  if (is_op('(')) {
    morph.verbraucht = 1;
    float v = expression();
    lex(nullptr);
    if (is_op(')')) {
      morph.verbraucht = 1;
      return negate ? -v : v;
    }
  }
  error(2);
  return 0.0f;
}

int expr_vector(vector* v, const char* text) {
  std::string parts[3];
  int result = split_parts(text, kExprVectorMax, 3, parts);
  if (result == 0) return 0;
  float x = eval_part(parts[0]);
  float y = eval_part(parts[1]);
  float z = eval_part(parts[2]);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    error(2);
    return 0;
  }
  *v = vector(x, y, z);
  return result;
}

int expr_vector4d(float* x, float* y, float* z, float* w, const char* text) {
  std::string parts[4];
  int result = split_parts(text, kExprVector4dMax, 4, parts);
  if (result == 0) return 0;
  float vals[4];
  for (int i = 0; i < 4; ++i) vals[i] = eval_part(parts[i]);
  for (float f : vals) {
    if (!std::isfinite(f)) {
      error(2);
      return 0;
    }
  }
  *x = vals[0];
  *y = vals[1];
  *z = vals[2];
  *w = vals[3];
  return result;
}

int expr_vector_strict(vector* v, const char* text) {
  const unsigned long before = reported_errors;
  vector r = *v;
  const int result = expr_vector(&r, text);
  if (result == 0 || reported_errors != before) return 0;
  *v = r;
  return result;
}

int expr_vector4d_strict(float* x, float* y, float* z, float* w, const char* text) {
  const unsigned long before = reported_errors;
  float r[4] = {*x, *y, *z, *w};
  const int result = expr_vector4d(&r[0], &r[1], &r[2], &r[3], text);
  if (result == 0 || reported_errors != before) return 0;
  *x = r[0];
  *y = r[1];
  *z = r[2];
  *w = r[3];
  return result;
}

std::string format_vector(const vector& v) {
  const float xyz[3] = {v.x, v.y, v.z};
  return base::field_numbers(xyz, 3);
}
