#pragma once

#include <string>

namespace host {

/// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
/// forms, no UTF-16 surrogates, nothing past U+10FFFF (JSON can hold it as it is). The NUL byte
/// is UTF-8 too.
bool isUtf8(const std::string& text);

}  // namespace host
