/*
 * Converts between SQLite results and the Valor variant, and from any Valor to text, integer, real
 * or Moeda. valorDaColuna combines each cell's storage class with the kind taken from its column's
 * declared type. An INTEGER in an amount column therefore becomes a Moeda. Registros::de applies
 * this to every row of a query, reading the kinds once before stepping. Text that is not a number
 * converts to 0.
 */
#include "store/valor.hpp"

#include "base/moeda.hpp"
#include "base/numero_c.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <charconv>
#include <cstdlib>
#include <sqlite3.h>
#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <strings.h>

namespace velt {

std::string textoDe(const Valor& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    // fmt's default format gives the shortest text that reads back as the same double, e.g. 0.1 as
    // "0.1".
    if (auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
    if (auto* m = std::get_if<Moeda>(&v)) return m->paraTextoPonto();
    return {};
}

int64_t inteiroDe(const Valor& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(std::llround(*d));
    if (auto* m = std::get_if<Moeda>(&v)) return m->inteiroArredondado();
    if (auto* s = std::get_if<std::string>(&v)) {
        int64_t n = 0;
        const char* fim = s->data() + s->size();
        const char* ini = s->data();
        while (ini < fim && (*ini == ' ' || *ini == '\t')) ++ini;
        if (ini < fim && *ini == '+') ++ini;
        std::from_chars(ini, fim, n);  // what is not a number counts 0
        return n;
    }
    return 0;
}

double realDe(const Valor& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto* m = std::get_if<Moeda>(&v)) return m->paraDouble();
    if (auto* s = std::get_if<std::string>(&v)) {
        char* fim = nullptr;
        const double d = StrtodC(s->c_str(), &fim);  // what is not a number counts 0
        // Unlike NumeroTransporte, text after a leading number does not zero the result; only a
        // text with no number at its start gives 0.
        return fim == s->c_str() ? 0 : d;
    }
    return 0;
}

Moeda MontanteDe(const Valor& v) {
    if (const auto* m = std::get_if<Moeda>(&v)) return *m;
    if (const auto* d = std::get_if<double>(&v)) return Moeda::deDouble(*d);
    if (const auto* i = std::get_if<int64_t>(&v)) return Moeda::deInteiro(*i);
    // Strings, and null with its empty text, are parsed with a '.' decimal point; a text that does
    // not parse gives a zero Moeda.
    return Moeda::deTextoPonto(textoDe(v)).value_or(Moeda{});
}

Valor valorDaColuna(const SQLite::Column& c, TipoCampo tipo) {
    switch (c.getType()) {
        case SQLITE_INTEGER:
            // Amount kinds store a count of ten-thousandths, so the INTEGER 12345 becomes the
            // amount 1.2345.
            if (ehMontante(tipo)) return Moeda::deBruto(c.getInt64());
            return c.getInt64();
        case SQLITE_FLOAT: return c.getDouble();
        case SQLITE_NULL: return std::monostate{};
        // Any other storage class, text included, is read as a string.
        default: return c.getString();
    }
}

TipoCampo TipoDaColunaResultado(SQLite::Statement& st, int i) {
    try {
        return interpretaTipoDeclarado(st.getColumnDeclaredType(i)).tipo;
    } catch (const SQLite::Exception&) {  // an expression has no declared type
        return TipoCampo::Desconhecido;
    }
}

Valor valorDaColuna(SQLite::Statement& st, int i) { return valorDaColuna(st.getColumn(i), TipoDaColunaResultado(st, i)); }

Moeda SomaMontantes(SQLite::Statement& consulta) {
    try {
        return consulta.executeStep() ? MoedaDaColuna(consulta.getColumn(0)) : Moeda{};
    } catch (const SQLite::Exception& e) {
        // Only SQLite's "integer overflow" from a sum becomes std::overflow_error; any other
        // failure is rethrown unchanged.
        if (std::string_view(e.what()).find("integer overflow") == std::string_view::npos) throw;
        consulta.tryReset();  // reset() would raise the same error again
        throw std::overflow_error(e.what());
    }
}

Moeda MoedaDaColuna(const SQLite::Column& c) {
    switch (c.getType()) {
        case SQLITE_INTEGER: return Moeda::deBruto(c.getInt64());
        case SQLITE_FLOAT: return Moeda::deDouble(c.getDouble());
        case SQLITE_NULL: return Moeda{};
        default: return Moeda::deTextoPonto(c.getString()).value_or(Moeda{});
    }
}

int Registros::indice(const std::string& coluna) const {
    for (size_t i = 0; i < colunas.size(); ++i)
        if (strcasecmp(colunas[i].c_str(), coluna.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

const Valor& Registros::campo(size_t linha, const std::string& coluna) const {
    // A static null is returned for an unknown column or a row past the end, so the returned
    // reference stays valid.
    static const Valor nulo{};
    int i = indice(coluna);
    if (i < 0 || linha >= linhas.size()) return nulo;
    return linhas[linha][static_cast<size_t>(i)];
}

Registros Registros::de(SQLite::Statement& consulta) {
    Registros r;
    std::vector<TipoCampo> tipos;
    // Names and kinds are read once before stepping, and every row reuses the same kinds.
    for (int i = 0; i < consulta.getColumnCount(); ++i) {
        r.colunas.emplace_back(consulta.getColumnName(i));
        tipos.push_back(TipoDaColunaResultado(consulta, i));
    }
    while (consulta.executeStep()) {
        std::vector<Valor> linha;
        linha.reserve(r.colunas.size());
        for (int i = 0; i < consulta.getColumnCount(); ++i)
            linha.push_back(valorDaColuna(consulta.getColumn(i), tipos[static_cast<size_t>(i)]));
        r.linhas.push_back(std::move(linha));
    }
    return r;
}

}  // namespace velt
