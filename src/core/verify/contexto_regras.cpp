/*
 * Implements the row reader and text helpers the rules use, and the rule context over a program's
 * database, the declaration row, its form list and the pending-item store. The context reads
 * lazily and remembers tables, month sums and code look-ups for its whole life. Data written to
 * the database after a first read is therefore not seen by later calls.
 */
#include "verify/contexto_regras.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "store/tabelas_codigo.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <stdexcept>

#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

namespace velt {

std::string LinhaRegistro::texto(const char* coluna) const { return texto(r_->indice(coluna)); }
// MoedaDe takes any stored kind, so an amount kept as text or as an integer still reads as a
// Moeda.
Moeda LinhaRegistro::valor(const char* coluna) const { return MoedaDe(campo(coluna)); }
Moeda LinhaRegistro::valor(int coluna) const { return MoedaDe(campo(coluna)); }
int64_t LinhaRegistro::inteiro(const char* coluna) const { return inteiro(r_->indice(coluna)); }
// An integer is returned as is. A real, and a Moeda's raw value divided by the scale, are
// truncated toward zero. Anything else goes through ValTexto, so the text "-5" gives 0 and "12abc"
// gives 12.
int64_t LinhaRegistro::inteiro(int coluna) const {
    const Valor v = campo(coluna);
    if (std::holds_alternative<int64_t>(v)) return std::get<int64_t>(v);
    if (std::holds_alternative<double>(v)) return static_cast<int64_t>(std::get<double>(v));
    if (const auto* m = std::get_if<Moeda>(&v)) return m->bruto() / Moeda::Escala;  // whole part, as a REAL gave it
    return ValTexto(textoDe(v));
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character counts
// once: "ção" is five bytes but counts 3.
std::size_t Tamanho(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : apara(texto))
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// An empty text is rejected, so a blank field never passes as a code made of digits.
bool SoDigitos(const std::string& texto) {
    if (texto.empty()) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string SemEspacos(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c != ' ') r += c;
    return r;
}

bool Numerico(const std::string& texto) {
    const int tipo = TipoConteudo(SemEspacos(texto));
    return tipo == 1 || tipo == 6;
}

// Stops at the first non-digit of the trimmed text: " 007x" gives 7 and "-3" gives 0. Once the
// value passes 100000000 no further digit is added, so the result is at most 1000000009 and cannot
// overflow int.
int ValTexto(const std::string& texto) {
    const std::string t = apara(texto);
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        if (v > 100000000) break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The day comes first and the month second, giving a number that orders by month and then by day:
// "3112" gives 1231. With two characters or fewer the month is 0, so "15" gives 15.
int MesDia(const std::string& ddmm) {
    const std::string dia = ddmm.substr(0, 2), mes = ddmm.size() > 2 ? ddmm.substr(2, 2) : std::string();
    return ValTexto(mes) * 100 + ValTexto(dia);
}

// Text is parsed with std::from_chars, which leaves 0 when the text does not start with a number.
// NaN and infinities give zero. Beyond ±9e14 the raw value becomes half the int64 maximum or
// minimum instead of a conversion.
Moeda MoedaDe(const Valor& v) {
    if (const auto* m = std::get_if<Moeda>(&v)) return *m;
    double d = 0;
    if (std::holds_alternative<int64_t>(v))
        d = static_cast<double>(std::get<int64_t>(v));
    else if (std::holds_alternative<double>(v))
        d = std::get<double>(v);
    else if (std::holds_alternative<std::string>(v)) {
        // A text left in a number column: read with "." whatever the process locale.
        const std::string t = apara(std::get<std::string>(v));
        std::from_chars(t.data(), t.data() + t.size(), d);
    }
    if (!std::isfinite(d)) return Moeda();
    constexpr double limite = 9.0e14;
    if (d > limite) return Moeda::deBruto(std::numeric_limits<int64_t>::max() / 2);
    if (d < -limite) return Moeda::deBruto(std::numeric_limits<int64_t>::min() / 2);
    return Moeda::deDouble(d);
}

// p.banco is dereferenced at once. Row 0 of decl is read through a reference, so decl must outlive
// the context and must hold that row.
ContextoRegras::ContextoRegras(Programa& p, const PerfilDeclaracao& perfilDeclaracao, RegistroPendencias& pend,
                               const TabelaLida& decl, std::vector<std::string> fichasDeclaracao)
    : programa(p),
      banco(*p.banco),
      pendencias(pend),
      perfil(perfilDeclaracao),
      chave(perfilDeclaracao.In_Declaracao),
      declaracao(decl, 0),
      fichas(std::move(fichasDeclaracao)) {}

ContextoRegras::~ContextoRegras() = default;

bool ContextoRegras::temFicha(const std::string& ficha) const {
    for (const auto& f : fichas)
        if (f == ficha) return true;
    return false;
}

std::string ContextoRegras::anoDeclaracao() const {
    return declaracao.texto("In_SituacaoDeclaracao") == "0" ? programa.AnoCalendario : programa.AnoExercicio;
}

std::string ContextoRegras::nomeMes(int mes) const { return programa.nomeMes(mes); }

// There is one cached read per pair of table and order text. The table name passes through
// banco.identificador, but the order text enters the SQL as given. The returned reference stays
// valid while the context lives, because map nodes never move when others are added.
const TabelaLida& ContextoRegras::linhas(const std::string& tabela, const std::string& ordem) {
    const std::string chaveCache = tabela + "|" + ordem;
    auto it = tabelas_.find(chaveCache);
    if (it == tabelas_.end()) {
        const std::string t = banco.identificador(tabela);
        it = tabelas_
                 .emplace(chaveCache,
                          TabelaLida(banco.db(), "SELECT * FROM " + t + " WHERE In_Declaracao = ? ORDER BY " + ordem, chave))
                 .first;
    }
    return it->second;
}

// The first call for a table and column sums every month in one GROUP BY query. Later calls, for
// any month, only look the month up in the cache, and a month with no rows gives zero.
Moeda ContextoRegras::SomaDoMes(const std::string& tabela, const std::string& coluna, int mes) {
    const std::string chaveCache = tabela + "." + coluna;
    auto it = somas_.find(chaveCache);
    if (it == somas_.end()) {
        // One grouped read per table and column; the month is matched as its two-digit text.
        std::map<std::pair<int, int>, Moeda> porMes;
        const std::string t = banco.identificador(tabela);
        std::string c;
        // The column is matched without regard to case, and the table's own spelling goes into the
        // SQL. When several columns match, the last match wins.
        for (const auto& col : banco.colunas(t))
            if (Maiusculas(col.nome) == Maiusculas(coluna)) c = col.nome;
        if (c.empty()) throw std::runtime_error("coluna inexistente: " + coluna);
        auto r = banco.prepara("SELECT In_Mes, Sum(" + c + ") FROM " + t + " WHERE In_Declaracao = ? GROUP BY In_Mes",
                               chave);
        while (r.executeStep()) {
            const std::string m = textoDe(valorDaColuna(r.getColumn(0)));
            // "03" is kept as month 3, while "3" or any text with a non-digit is skipped.
            if (m.size() == 2 && SoDigitos(m)) porMes[{ValTexto(m), 0}] = MoedaDaColuna(r.getColumn(1));
        }
        it = somas_.emplace(chaveCache, std::move(porMes)).first;
    }
    const auto s = it->second.find({mes, 0});
    return s == it->second.end() ? Moeda() : s->second;
}

// Both statements are prepared once and then reset and rebound on each call. The key row whose
// value equals the line number gives Seq_Campo, and that sequence then picks the value for the
// month and column. A miss at either step gives zero, and among duplicates the lowest rowid wins.
Moeda ContextoRegras::ValorTransportado(const std::string& ficha, int linha, int coluna, int mes) {
    if (!chaveTransporte_) {
        // The key row (period 0, column 0) whose value is the line number gives the slot.
        chaveTransporte_ = std::make_unique<SQLite::Statement>(
            banco.db(),
            "SELECT Seq_Campo FROM TRANSPORTE WHERE In_Declaracao = ? AND In_Ficha = ? AND In_Periodo = 0 "
            "AND In_Coluna = 0 AND Va_Transporte = ? ORDER BY rowid LIMIT 1");
        valorTransporte_ = std::make_unique<SQLite::Statement>(
            banco.db(),
            "SELECT Va_Transporte FROM TRANSPORTE WHERE In_Declaracao = ? AND In_Ficha = ? AND Seq_Campo = ? "
            "AND In_Periodo = ? AND In_Coluna = ? ORDER BY rowid LIMIT 1");
    }
    auto& chaves = *chaveTransporte_;
    chaves.reset();
    Banco::liga(chaves, 1, chave);
    Banco::liga(chaves, 2, ficha);
    Banco::liga(chaves, 3, static_cast<double>(linha));
    if (!chaves.executeStep()) return Moeda();
    const int64_t seq = inteiroDe(valorDaColuna(chaves.getColumn(0)));
    auto& valor = *valorTransporte_;
    valor.reset();
    Banco::liga(valor, 1, chave);
    Banco::liga(valor, 2, ficha);
    Banco::liga(valor, 3, seq);
    Banco::liga(valor, 4, mes);
    Banco::liga(valor, 5, coluna);
    if (!valor.executeStep()) return Moeda();
    return MoedaDe(valorDaColuna(valor.getColumn(0)));
}

// The query runs only for a key not seen before. A false answer is remembered as well as a true
// one, in the map that existe shares, and the key prefixes keep the different look-ups apart.
bool ContextoRegras::lembra(const std::string& chaveCache, const std::function<bool()>& consulta) {
    auto it = codigos_.find(chaveCache);
    if (it == codigos_.end()) it = codigos_.emplace(chaveCache, consulta()).first;
    return it->second;
}

bool ContextoRegras::existe(const std::string& chaveCache, const std::string& sql, const std::string& a,
                            const std::string& b) {
    auto it = codigos_.find(chaveCache);
    if (it != codigos_.end()) return it->second;
    // Only the first value is bound when there is no second value and the SQL has no "?2";
    // otherwise both are bound.
    const bool achou = b.empty() && sql.find("?2") == std::string::npos ? !banco.consulta(sql, a).vazio()
                                                                        : !banco.consulta(sql, a, b).vazio();
    codigos_.emplace(chaveCache, achou);
    return achou;
}

// The code look-ups the registration forms use, remembered for the run.
bool ContextoRegras::existeUF(const std::string& uf) {
    return lembra("UF|" + uf, [&] { return ExisteUF(banco, uf); });
}
bool ContextoRegras::existeMunicipio(const std::string& municipio, const std::string& uf) {
    return lembra("MU|" + municipio + "|" + uf, [&] { return ExisteMunicipio(banco, municipio, uf); });
}
bool ContextoRegras::existeNatureza(const std::string& codigo) {
    return lembra("NJ|" + codigo, [&] { return !NomeNatureza(banco, codigo).empty(); });
}
bool ContextoRegras::existeTipoBem(const std::string& codigo) {
    return existe("TB|" + codigo, "SELECT 1 FROM CB_TIPO_BEM WHERE Co_Tipo_Bem = ?1 LIMIT 1", codigo);
}

}  // namespace velt
