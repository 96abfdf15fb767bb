#pragma once
// The value rule of a field, the same on every road a value takes (the windows,
// the command line, verification, import and restore): how many characters it
// holds, which characters the declaration file can carry, digit-only numbers and
// Brazilian amounts within the record's width. A value is refused with the
// field's message, never reshaped into another one.
#include "base/moeda.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace velt {

class Banco;

struct RecusaCampo {
    std::string codigo;
    std::string arg1, arg2;
};

// The characters a text field takes: those of the key filter's class.
enum class CaracteresCampo {
    TextoLivre,     // letters (accented ones the file can fold), digits, blank and the accepted punctuation
    Email,          // letters, digits, blank, "-", ".", "_", "@"
    LetrasDigitos,  // letters and digits, no blank
    Digitos,        // digits only
};

// A text of at most `tamanho` characters (0: any), valid UTF-8, each character
// one `classe` takes. Blanks at the ends of a text are not counted (they are
// trimmed when stored); a number of digits takes none.
std::optional<RecusaCampo> CriticaTextoCampo(std::string_view texto, int tamanho, CaracteresCampo classe,
                                             std::string_view legenda);

// A number written the Brazilian way, without its sign: "." only between
// groups of three digits, "," before at most `decimais` decimals, at most
// `inteiros` integer digits (0: any). nullptr when well formed; msg::ValorInvalido
// or msg::ValorExcedeLinha otherwise. An empty text is refused as malformed.
const char* CriticaQuantia(std::string_view texto, int inteiros, int decimais);

// A typed amount, not negative: an empty text is 0; otherwise CriticaQuantia
// decides, and the refusal's code is in `codigo`.
struct QuantiaCampo {
    std::optional<Moeda> valor;
    const char* codigo = nullptr;
};
QuantiaCampo LeQuantiaCampo(std::string_view texto, int inteiros, int decimais);
// A stored amount: not negative, within `inteiros` integer digits and `decimais` decimals.
bool QuantiaCabe(Moeda valor, int inteiros, int decimais);

// Amount fields of the list records: 14 positions in cents.
inline constexpr int kInteirosQuantia = 12, kDecimaisQuantia = 2;

// The text of a refusal, from the message table.
std::string TextoRecusaCampo(Banco& banco, const RecusaCampo& r);

}  // namespace velt
