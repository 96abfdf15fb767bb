#pragma once
// What a calculation works with for the run: the program state (database,
// messages, dictionary), the profile of the declaration it computes, the rate tables with their prepared
// statements and the background-mode flag.
#include "calc/tabelas_percentuais.hpp"

#include <map>
#include <memory>
#include <string>

namespace SQLite { class Statement; }

namespace velt {

struct Programa;
class Banco;
struct PerfilDeclaracao;

class ContextoCalculo {
public:
    // Works on `perfil`, which must outlive the context.
    ContextoCalculo(Programa& p, const PerfilDeclaracao& perfil);
    ~ContextoCalculo();

    Programa& programa;
    TabelasPercentuais tabelas;
    // Raised while forms are recalculated without being shown: values of kinds
    // 3 and 4 then go only to the transport memory.
    bool segundoPlano = false;
    // Raised while an imported declaration is recomputed: the lines the person
    // may type over keep the values the file brought.
    bool mantemDigitados = false;

    Banco& banco();
    const PerfilDeclaracao& perfil() const;
    // A run-time error: its text in a box with the error icon.
    void mostraErro(const std::string& texto);
    // A failure passed over (a table that cannot be read, ...): shown as an
    // error and counted in `programa.falhasMostradas`.
    void mostraFalha(const std::exception& falha);
    // A statement prepared once per text (transport references).
    SQLite::Statement& consultaPreparada(const std::string& sql);

private:
    const PerfilDeclaracao* perfil_;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> preparadas_;
};

// One read transaction around a batch of look-ups (a savepoint, so that it nests
// inside a save's transaction): statements reset between look-ups then keep the
// database snapshot instead of taking the file's lock again each time.
class LeituraAgrupada {
public:
    explicit LeituraAgrupada(ContextoCalculo& c);
    ~LeituraAgrupada();
    LeituraAgrupada(const LeituraAgrupada&) = delete;
    LeituraAgrupada& operator=(const LeituraAgrupada&) = delete;

private:
    ContextoCalculo& c_;
    bool aberta_ = false;
};

// Raises the background flag for its lifetime and puts the previous value back.
class ModoSegundoPlano {
public:
    explicit ModoSegundoPlano(ContextoCalculo& c) : c_(c), antes_(c.segundoPlano) { c_.segundoPlano = true; }
    ~ModoSegundoPlano() { c_.segundoPlano = antes_; }

private:
    ContextoCalculo& c_;
    bool antes_;
};

}  // namespace velt
