#pragma once

#include "dbaccess/UFieldKind.h"

// The groups of field kinds that the rest of the program tests values against.

// Date, time, date-time, SQL time stamp (also Oracle's) and time stamp with offset.
bool IsDateKind(TFieldType kind);
// Small integer, integer, word, float, currency, BCD, auto-increment, large integer, short
// integer; the exact-decimal and the remaining machine-number kinds count as numbers too.
bool IsNumericKind(TFieldType kind);
// Binary kinds whose values travel as bytes: bytes, variable bytes, BLOB, graphic, Oracle BLOB.
bool IsBinaryKind(TFieldType kind);
// Text large objects: memo, formatted memo, Oracle CLOB, wide memo.
bool IsTextLobKind(TFieldType kind);
