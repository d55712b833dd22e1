#pragma once
// The number of catalogue products: rows of ba001 with a non-null id, counted
// anew at every call. 0 when the count cannot be read or is null.
#include <QtGlobal>

qint32 f_getsum();
