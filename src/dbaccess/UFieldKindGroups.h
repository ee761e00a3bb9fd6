#pragma once

#include "dbaccess/UFieldKind.h"

// Binary kinds whose values travel as bytes: bytes, variable bytes, BLOB, graphic, Oracle BLOB.
bool IsBinaryKind(TFieldType kind);
