/*
 * Looks up Simples rates from the SQLite rate tables. Each kind of look-up owns one statement,
 * prepared on first use by prepara and then reset and unbound before each later use. Every look-up
 * increments the counter. Single-value look-ups read the first row through primeiraLinha, which
 * resets the statement again after reading. When there is no row, every look-up throws
 * std::runtime_error with kSemRegistro.
 */
#include "calc/tabelas_percentuais.hpp"

#include "store/banco.hpp"

#include <stdexcept>

namespace velt {

namespace {

const char* kSemRegistro = "Nenhum registro atual.";

// Column 0 is PE_ME, column 1 PE_EPP.
int indiceColuna(const std::string& coluna) { return coluna == "PE_ME" ? 0 : 1; }

// The column of the first row; the statement is reset so that no read stays open.
Moeda primeiraLinha(SQLite::Statement& st, int coluna) {
    // Reset before throwing, so a failed step does not leave the cached statement mid-read.
    if (!st.executeStep()) {
        st.reset();
        throw std::runtime_error(kSemRegistro);
    }
    const Moeda v = MoedaDaColuna(st.getColumn(coluna));
    st.reset();
    return v;
}

}  // namespace

TabelasPercentuais::~TabelasPercentuais() = default;

// The SQL text is used only when the statement is first created. Each member must therefore always
// be passed the same query. The counter grows on every call, whether or not the statement was just
// created.
SQLite::Statement& TabelasPercentuais::prepara(std::unique_ptr<SQLite::Statement>& st, const char* sql) {
    if (!st) st = std::make_unique<SQLite::Statement>(banco_.db(), sql);
    st->reset();
    st->clearBindings();
    ++consultas_;
    return *st;
}

Moeda TabelasPercentuais::basicoDaFaixa(const std::string& coluna, int faixa) {
    auto& st = prepara(faixa_, "SELECT PE_ME, PE_EPP FROM CB_PERCENTUAL_BASICO WHERE Nu_Meses = 12 AND Nu_Faixa = ?");
    st.bind(1, faixa);
    return primeiraLinha(st, indiceColuna(coluna));
}

// BETWEEN includes both bounds. If two bands share a bound, the first row returned wins.
Moeda TabelasPercentuais::basicoDaReceita(const std::string& coluna, Moeda receita) {
    auto& st = prepara(receita_,
                       "SELECT PE_ME, PE_EPP FROM CB_PERCENTUAL_BASICO WHERE Nu_Meses = 12 "
                       "AND ? BETWEEN Va_LimiteInferior AND Va_LimiteSuperior");
    Banco::liga(st, 1, receita);
    return primeiraLinha(st, indiceColuna(coluna));
}

Moeda TabelasPercentuais::ipi(const std::string& coluna) {
    // No parameter is bound; the table's first row is taken.
    auto& st = prepara(ipi_, "SELECT PE_ME, PE_EPP FROM CB_PERCENTUAL_IPI LIMIT 1");
    return primeiraLinha(st, indiceColuna(coluna));
}

// All six columns come from one row. No row for the inciso throws kSemRegistro.
TabelasPercentuais::Convenio TabelasPercentuais::convenio(int inciso) {
    auto& st = prepara(convenio_,
                       "SELECT Pe_ICMS_ME, Pe_ISS_ME, Pe_ICMS_EPP, Pe_ISS_EPP, Pe_Limite_ICMS, Pe_Limite_ISS "
                       "FROM CB_PERCENTUAL_CONVENIOS WHERE Nu_Inciso = ?");
    st.bind(1, inciso);
    if (!st.executeStep()) throw std::runtime_error(kSemRegistro);
    Convenio c;
    c.icmsME = MoedaDaColuna(st.getColumn(0));
    c.issME = MoedaDaColuna(st.getColumn(1));
    c.icmsEPP = MoedaDaColuna(st.getColumn(2));
    c.issEPP = MoedaDaColuna(st.getColumn(3));
    c.limiteICMS = MoedaDaColuna(st.getColumn(4));
    c.limiteISS = MoedaDaColuna(st.getColumn(5));
    st.reset();  // no statement is left open between look-ups
    return c;
}

}  // namespace velt
