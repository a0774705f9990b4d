// The expression parser of the vector input fields: "x;y;z" (and "x;y;z;w"), each part an
// arithmetic expression, optionally preceded by "@" for a point relative to the previous one.
#pragma once

#include <string>
#include <vector>

#include "base/numbers.h"
#include "geometry/vektor.h"

// Limits of the texts (characters).
inline constexpr unsigned kExprVectorMax = 450;    // whole text of expr_vector
inline constexpr unsigned kExprVector4dMax = 600;  // whole text of expr_vector4d
inline constexpr unsigned kExprPartMax = 149;      // each part before a ";"
inline constexpr unsigned kExprLastPartMax = 150;  // the part after the last ";"

// Error codes: 1 division by zero, 2 not a correct expression (also a non-finite number or
// result), 3 text or part too long / wrong number of ";". Their texts are
// "Parsing: Division durch Null!", "Parsing: Kein Mathematisch richtiger Ausdruck!",
// "Parsing: Der Ausdruck ist zu lang!", and "Parsing: Unbekannter Fehler!" for any other code.
const char* parse_error_text(int code);
// Reports the text of a code through the error sink (scene/scene.h).
void error(int code);

// The messages of one parse, in the order they arose (texts of parse_error_text).
using ParseMessages = std::vector<std::string>;

// True for the six operator characters + - * / ( ).
bool oper(char c);

// The single-expression interface, on one parser of its own that reports through the error
// sink. With a text: starts a new expression at its beginning. With null: makes sure a current
// token exists. Always returns 1. Numbers are read in the C locale whatever the user's.
int lex(const char* text);
// The grammar levels; each returns the value in single precision.
float expression();
float expr(unsigned char negate);
float term(unsigned char negate);
float fact(unsigned char negate);

// Parses "x;y;z" into *v. Returns 0 (rejected; *v unchanged), 1 (accepted) or 2 (accepted,
// the text began with "@"). Errors 1 and 2 inside a part are added to *messages and do not
// change the result; a part whose value is not finite (e.g. 1e30*1e30) rejects the text
// (result 0). Every parse has its own state: nothing is shared between calls.
int expr_vector(vector* v, const char* text, ParseMessages* messages);
// The same for "x;y;z;w".
int expr_vector4d(float* x, float* y, float* z, float* w, const char* text, ParseMessages* messages);

// As expr_vector and expr_vector4d, but a text for which the parser gave any message (added to
// *messages as usual) is refused: result 0, the output unchanged. The dialogs take their vector
// fields this way, so that a faulty expression is never stored with the parser's stand-in value.
int expr_vector_strict(vector* v, const char* text, ParseMessages* messages);
int expr_vector4d_strict(float* x, float* y, float* z, float* w, const char* text, ParseMessages* messages);

// The two readers for a caller that shows the parser's messages at once: each message goes
// through the error sink (scene/scene.h), in order, when the parse is done.
int expr_vector(vector* v, const char* text);
int expr_vector4d(float* x, float* y, float* z, float* w, const char* text);

// The readers of the dialogs' vector fields: as expr_vector_strict and expr_vector4d_strict,
// but a refused text is reported once through the error sink (the modeller's shows it in one
// error box): the parser's messages in the order they arose, the cause, then refusal, the
// field's own message, each on a line of its own. An accepted text reports nothing.
int expr_vector_field(vector* v, const char* text, const char* refusal);
int expr_vector4d_field(float* x, float* y, float* z, float* w, const char* text, const char* refusal);

// The plain-number helpers of the fields (base/numbers.h), by the names the fields use.
using base::field_number;
using base::read_number;
