#pragma once

// What a test's JVM prints. The JVM is created with this hook as its "vfprintf" option, so its
// warnings (-Xcheck:jni among them) are both shown and kept; a test then fails when it finds
// anything kept.

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace zltest {

/// The JVM's vfprintf hook: writes the text to the JVM's stream (standard error when none) and
/// keeps it for takeJvmOutput. Any thread. Returns what vfprintf returns.
jint JNICALL collectJvmOutput(FILE* stream, const char* format, va_list args);

/// Everything the JVM printed since the last call; forgets it.
std::string takeJvmOutput();

}  // namespace zltest
