#pragma once
// The three rate tables of the Simples computation, read through statements
// prepared once and reused for every look-up.
#include "base/moeda.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <string>

namespace velt {

class Banco;

class TabelasPercentuais {
public:
    explicit TabelasPercentuais(Banco& banco) : banco_(banco) {}
    ~TabelasPercentuais();

    // Rate column "PE_ME" or "PE_EPP" of CB_PERCENTUAL_BASICO (Nu_Meses 12):
    // of band `faixa`, or of the band whose bounds hold `receita`.
    // Both throw std::runtime_error when no row is found.
    Moeda basicoDaFaixa(const std::string& coluna, int faixa);
    Moeda basicoDaReceita(const std::string& coluna, Moeda receita);
    // The first row of CB_PERCENTUAL_IPI.
    Moeda ipi(const std::string& coluna);

    struct Convenio {
        Moeda icmsME, issME, icmsEPP, issEPP, limiteICMS, limiteISS;
    };
    // The row of CB_PERCENTUAL_CONVENIOS for Nu_Inciso 1 or 2.
    Convenio convenio(int inciso);

    // Look-ups run so far (each one executes a prepared statement).
    long consultas() const { return consultas_; }

private:
    SQLite::Statement& prepara(std::unique_ptr<SQLite::Statement>& st, const char* sql);
    Banco& banco_;
    std::unique_ptr<SQLite::Statement> faixa_, receita_, ipi_, convenio_;
    long consultas_ = 0;
};

}  // namespace velt
