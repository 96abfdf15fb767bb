#pragma once
// What the rule groups read and where they report: the declaration row and
// tables, the open profile, the form list, code-table look-ups and the
// pending-item store.
#include "base/moeda.hpp"
#include "store/valor.hpp"
#include "verify/pendencias.hpp"
#include "verify/tabela_lida.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Statement;
}

namespace velt {

struct Programa;
struct PerfilDeclaracao;
class Banco;

// One row of a query, read the way the rules read fields: by name, or by the
// position a rule looked up once for the whole table (TabelaLida::indice).
class LinhaRegistro {
public:
    LinhaRegistro(const TabelaLida& r, size_t i) : r_(&r), i_(i) {}
    Valor campo(const char* coluna) const { return campo(r_->indice(coluna)); }
    Valor campo(int coluna) const { return r_->valor(i_, coluna); }
    std::string texto(const char* coluna) const;  // trimmed
    std::string texto(int coluna) const { return r_->texto(i_, coluna); }
    bool vazio(const char* coluna) const { return texto(coluna).empty(); }
    bool vazio(int coluna) const { return texto(coluna).empty(); }
    Moeda valor(const char* coluna) const;
    Moeda valor(int coluna) const;
    int64_t inteiro(const char* coluna) const;  // leading digits of the text, 0 when none
    int64_t inteiro(int coluna) const;
    const TabelaLida& tabela() const { return *r_; }

private:
    const TabelaLida* r_;
    size_t i_;
};

// Rule helpers on texts.
std::size_t Tamanho(const std::string& texto);  // characters after trimming
bool SoDigitos(const std::string& texto);       // not empty, only "0".."9"
bool Numerico(const std::string& texto);        // digits (optionally after "-") once blanks are removed
int ValTexto(const std::string& texto);         // leading digits as a number, 0 when none
int MesDia(const std::string& ddmm);            // month * 100 + day of a ddmm text
std::string SemEspacos(const std::string& texto);
// An amount read from a stored number; beyond the Moeda range it saturates.
Moeda MoedaDe(const Valor& v);

class ContextoRegras {
public:
    ContextoRegras(Programa& p, const PerfilDeclaracao& perfil, RegistroPendencias& pendencias,
                   const TabelaLida& declaracao, std::vector<std::string> fichas);
    ~ContextoRegras();

    Programa& programa;
    Banco& banco;
    RegistroPendencias& pendencias;
    const PerfilDeclaracao& perfil;
    const std::int64_t chave;
    const LinhaRegistro declaracao;
    const std::vector<std::string> fichas;  // the declaration's form list

    bool temFicha(const std::string& ficha) const;
    // AnoCalendario when In_SituacaoDeclaracao is "0", AnoExercicio otherwise.
    std::string anoDeclaracao() const;
    std::string nomeMes(int mes) const;  // trimmed; empty outside 0..13

    void inclui(const std::string& codigo, const std::string& ficha, const LocalPendencia& local = {}) {
        pendencias.IncluiPendencia(codigo, ficha, local);
    }
    void exclui(const std::string& codigo) { pendencias.ExcluiPendencias(codigo); }

    // Rows of a declaration table, in the database's order: read once per run
    // and shared by the groups (the rules do not write them).
    const TabelaLida& linhas(const std::string& tabela, const std::string& ordem = "rowid");

    // Sum of a column of the month's rows of COMPENSACOES or EXIGIBILIDADE_SUSPENSA.
    Moeda SomaDoMes(const std::string& tabela, const std::string& coluna, int mes);
    // The value carried to a line of `ficha` for a month and value column (0 when not stored).
    Moeda ValorTransportado(const std::string& ficha, int linha, int coluna, int mes);

    bool existeUF(const std::string& uf);
    bool existeMunicipio(const std::string& municipio, const std::string& uf);
    bool existeNatureza(const std::string& codigo);
    bool existeTipoBem(const std::string& codigo);

private:
    bool lembra(const std::string& chaveCache, const std::function<bool()>& consulta);
    bool existe(const std::string& chaveCache, const std::string& sql, const std::string& a, const std::string& b = {});
    std::map<std::string, bool> codigos_;
    std::map<std::string, std::map<std::pair<int, int>, Moeda>> somas_;
    std::map<std::string, TabelaLida> tabelas_;
    std::unique_ptr<SQLite::Statement> chaveTransporte_, valorTransporte_;
};

}  // namespace velt
