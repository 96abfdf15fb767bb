#pragma once
// Raised where the program must end after its message (start-up failures and
// the like). Front ends catch it at the top and leave with its exit code.
#include <stdexcept>
#include <string>

namespace velt {

namespace CodigoSaida {
inline constexpr int Concluido = 0;
inline constexpr int Recusado = 1;      // refused by the rules
inline constexpr int Uso = 2;           // wrong usage
inline constexpr int SemResposta = 3;   // a question not answered, or cancelled
inline constexpr int Falha = 4;         // start-up, database or file failure
}  // namespace CodigoSaida

class FimDoPrograma : public std::runtime_error {
public:
    explicit FimDoPrograma(const std::string& motivo, int codigo = CodigoSaida::Falha)
        : std::runtime_error(motivo), codigo_(codigo) {}
    int codigo() const { return codigo_; }

private:
    int codigo_;
};

}  // namespace velt
