#pragma once
// Small text and path helpers. Texts are UTF-8; positions and lengths count
// characters, not bytes.
#include <optional>
#include <string>
#include <string_view>

namespace velt {

class Interacao;

inline constexpr const char* TituloAplicacao = " VELT 2008";

// The path with "/" appended when it does not already end in one.
std::string IncluiBarra(std::string_view caminho);
// The path without its final "/", when it has one.
std::string RetiraBarra(std::string_view caminho);
// Every occurrence of `caractere` removed from `texto` when `caractere` is exactly
// one character; otherwise the text unchanged.
std::string RetiraCaracter(std::string_view texto, std::string_view caractere);
// 1-based position of `parte` in `texto`: direction 1 the first occurrence,
// direction 2 the last; 0 when absent. Wrong arguments (empty text or part, a
// part longer than the text, a text over 255 characters, another direction)
// show "Parâmetro Inválido" and give nullopt.
std::optional<int> PosicaoTexto(std::string_view texto, std::string_view parte, int direcao,
                                Interacao& ui, const std::string& titulo = TituloAplicacao);
// Within positions `primeira` to `ultima` (both 0: the whole text), each character
// found in `origem` becomes the character of `destino` at the same index (removed
// when `destino` is shorter). Wrong arguments show "Parâmetro Inválido" and give "".
std::string TraduzCaracteres(std::string_view texto, std::string_view origem, std::string_view destino,
                             int primeira, int ultima, Interacao& ui,
                             const std::string& titulo = TituloAplicacao);

// Upper and lower case of ASCII and of the Windows-1252 letters.
char32_t Maiuscula(char32_t c);
char32_t Minuscula(char32_t c);
std::string Maiusculas(std::string_view texto);
std::string Minusculas(std::string_view texto);

// Text from the user or a file made safe to echo: every control character
// (C0 with line breaks and tabs, DEL, the C1 range) shown in caret notation
// ("^[" for ESC, "^?" for DEL, "^" + code for C1), so no terminal or window
// acts on it. With `mantemQuebras` line feeds, carriage returns and tabs stay.
std::string TextoVisivel(std::string_view texto, bool mantemQuebras = false);

// Blanks (spaces) removed from both ends.
std::string_view Apara(std::string_view texto);

// A non-empty text of the digits 0 to 9 only.
bool SoDigitos(std::string_view texto);

}  // namespace velt
