// The characters of a multibyte character set other than UTF-8 (Windows). No console output is
// given the form that asks for them (see output_display_windows.cpp): were one given it, every
// byte would be taken on its own.
#include "standing.hpp"

int LocaleCharacterLength(const char* /*s*/, std::size_t /*iLeft*/) { return 0; }
