#pragma once
// Texts are UTF-8 inside the program; files are read and written as
// Windows-1252. A character that Windows-1252 cannot hold is written as "?".
// The five byte values that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) read as the control characters of the same number and write
// back to the same byte, so reading and writing a file loses nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace velt {

// Windows-1252 code of a character (0..255), or -1 when it has none.
int codigoCp1252(char32_t c);
// Character of a Windows-1252 code.
char32_t deCodigoCp1252(unsigned char b);

std::string utf8ParaCp1252(std::string_view utf8, char substituto = '?');
std::string cp1252ParaUtf8(std::string_view bytes);

// UTF-8 helpers. An invalid byte sequence decodes as U+FFFD, one per bad byte.
std::u32string decodificaUtf8(std::string_view utf8);
std::string codificaUtf8(std::u32string_view texto);
void acrescentaUtf8(std::string& destino, char32_t c);
std::size_t contaCaracteres(std::string_view utf8);

}  // namespace velt
