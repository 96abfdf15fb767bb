/*
 * Keeps the transport memory of a form as text cells and moves it to and from the TRANSPORTE
 * table. Values are held as texts with a decimal comma. CarregaTransportes fills the cells from
 * rows through TextoTransporte. LeTransporte and GravaTransporte find a slot by the trimmed key
 * kept in cell (slot, 0, 0). SalvaTransportes parses each non-empty cell back with
 * NumeroTransporte and writes it inside a savepoint. Keys are stored as numbers in the table, so a
 * key passes through double formatting on every load and save.
 */
#include "store/transporte.hpp"

#include "store/transacao.hpp"

#include "store/banco.hpp"
#include "base/moeda.hpp"
#include "base/numero_c.hpp"
#include "base/texto.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace velt {

void MemoriaTransporte::Limpa() {
    for (auto& s : c_) s.clear();
}

namespace {

std::string chaveAparada(const std::string& k) { return std::string(Apara(k)); }

int slotDaChave(const MemoriaTransporte& m, const std::string& chave) {
    // Searches the key cells linearly. Since slots are numbered from 1, a result of 0 means no
    // slot holds the key.
    for (int s = 1; s <= MemoriaTransporte::Slots; ++s)
        if (m.celula(s, 0, 0) == chave) return s;
    return 0;
}

bool valida(int s, int p, int c) {
    // Period 0 and column 0 are rejected because those indices address the key cell, which is
    // reached directly through celula(s, 0, 0).
    return s >= 1 && s <= MemoriaTransporte::Slots && p >= 1 && p <= MemoriaTransporte::Periodos && c >= 1 &&
           c <= MemoriaTransporte::Colunas;
}

}  // namespace

std::string TextoTransporte(Moeda valor) {
    // paraTextoPonto writes a '.' decimal point, which is swapped for the comma the memory uses.
    std::string t = valor.paraTextoPonto();
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

std::string TextoTransporte(double valor) {
    // Up to 15 significant digits, exponent for very small or large magnitudes;
    // fmt writes '.' whatever the locale, as printf does in the "C" one.
    if (valor == 0) return "0";
    const double a = std::fabs(valor);
    // Example: 1.2e-13 formats as "1.20000000000000E-13". The trailing zeros are stripped from the
    // mantissa, the exponent text "-13" is re-read as -13, and the result is "1,2E-13". An
    // exponent such as "-05" likewise loses its padding zero and becomes "E-5".
    if (a < 1e-4 || a >= 1e15) {
        std::string t = fmt::format("{:.14E}", valor);
        auto e = t.find('E');
        std::string mant = t.substr(0, e), exp = t.substr(e + 1);
        if (mant.find('.') != std::string::npos) {
            while (mant.back() == '0') mant.pop_back();
            if (mant.back() == '.') mant.pop_back();
        }
        const int ex = std::atoi(exp.c_str());
        t = mant + (ex < 0 ? "E-" : "E+") + std::to_string(std::abs(ex));
        for (char& c : t)
            if (c == '.') c = ',';
        return t;
    }
    // With 15 significant digits, the trailing zeros of the fraction are dropped, e.g. 1234.56
    // gives "1234.56" before the comma swap.
    std::string t = fmt::format("{:.15g}", valor);
    if (t.find('e') != std::string::npos) {  // %g chose an exponent: write plainly
        t = fmt::format("{:.6f}", valor);
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

double NumeroTransporte(const std::string& t) {
    // The text is trimmed and its comma turned into a point before StrtodC parses it, so "1,2E-13"
    // reads as 1.2e-13.
    std::string p(Apara(t));
    for (char& c : p)
        if (c == ',') c = '.';
    if (p.empty()) return 0;
    char* fim = nullptr;
    double d = StrtodC(p.c_str(), &fim);
    // Anything left after the number, or an infinite or NaN result, gives 0 rather than a partial
    // value; "12abc" reads as 0.
    return (fim && *fim == '\0' && std::isfinite(d)) ? d : 0;
}

Moeda MoedaTransporte(const std::string& t) {
    try {
        return Moeda::deDouble(NumeroTransporte(t));
    } catch (const std::overflow_error&) {  // beyond Moeda's range
        return Moeda{};
    }
}

bool MarcaForcaGravacao(const std::string& t) {
    // The comparison uses a tolerance of 1e-12, so "0,00001" and "1E-5" both count as the marker.
    return !t.empty() && std::fabs(NumeroTransporte(t) - 0.00001) < 1e-12;
}

void CarregaTransportes(MemoriaTransporte& m, Banco& banco, std::int64_t declaracao, const std::string& ficha) {
    // Clearing first leaves empty every slot without rows, so LeTransporte reports such slots as
    // never written.
    m.Limpa();
    Banco::Emprestado consulta(
        banco,
        "SELECT Seq_Campo, In_Periodo, In_Coluna, Va_Transporte FROM TRANSPORTE WHERE In_Declaracao = ? AND "
        "In_Ficha = ?");
    SQLite::Statement& st = *consulta;
    st.bind(1, declaracao);
    st.bind(2, ficha);
    while (st.executeStep()) {
        const int s = st.getColumn(0).getInt(), p = st.getColumn(1).getInt(), c = st.getColumn(2).getInt();
        const double v = st.getColumn(3).isNull() ? 0.0 : st.getColumn(3).getDouble();
        // Rows with a slot outside 1..24 are skipped so that they never index outside the memory.
        if (s < 1 || s > MemoriaTransporte::Slots) continue;
        if (p == 0) {
            // the key: an item number, written as a whole number
            m.celula(s, 0, 0) = chaveAparada(TextoTransporte(v));
        } else if (valida(s, p, c)) {
            m.celula(s, p, c) = TextoTransporte(v);
        }
    }
}

std::string LeTransporte(const MemoriaTransporte& m, const std::string& chave, int periodo, int coluna) {
    const int s = slotDaChave(m, chaveAparada(chave));
    if (s == 0) return kTransporteNuncaGravado;
    // A known key with an out-of-range period or column reads as "0", like an empty cell.
    if (!valida(s, periodo, coluna)) return "0";
    const std::string& v = m.celula(s, periodo, coluna);
    return v.empty() ? "0" : v;
}

bool GravaTransporte(MemoriaTransporte& m, const std::string& chave, int periodo, int coluna,
                     const std::string& texto) {
    const std::string k = chaveAparada(chave);
    for (int s = 1; s <= MemoriaTransporte::Slots; ++s) {
        std::string& kc = m.celula(s, 0, 0);
        if (kc == k || kc.empty()) {
            // An invalid period or column returns false before the key is written, so a failed
            // write does not claim a free slot.
            if (!valida(s, periodo, coluna)) return false;
            kc = k;
            m.celula(s, periodo, coluna) = texto;
            return true;
        }
    }
    return false;
}

namespace {

// The statements of one save; a cell is (slot, period, column), the slot's key
// row being (slot, 0, 0).
class GravacaoTransportes {
public:
    // Prepares the three statements once per save and holds the form's identifiers, which are
    // bound again on every call.
    GravacaoTransportes(Banco& banco, std::int64_t declaracao, const std::string& ficha)
        : existe_(banco, "SELECT 1 FROM TRANSPORTE WHERE In_Declaracao = ? AND In_Ficha = ? AND Seq_Campo = ? "
                              "AND In_Periodo = ? AND In_Coluna = ? LIMIT 1"),
          atualiza_(banco, "UPDATE TRANSPORTE SET Va_Transporte = ? WHERE In_Declaracao = ? AND In_Ficha = ? "
                                "AND Seq_Campo = ? AND In_Periodo = ? AND In_Coluna = ?"),
          insere_(banco, "INSERT INTO TRANSPORTE (Va_Transporte, In_Declaracao, In_Ficha, Seq_Campo, "
                              "In_Periodo, In_Coluna) VALUES (?, ?, ?, ?, ?, ?)"),
          declaracao_(declaracao),
          ficha_(ficha) {}

    bool existe(int s, int p, int c) {
        liga(*existe_, 1, s, p, c);
        const bool r = existe_->executeStep();
        // The statement is reset at once so that the SELECT is not left open between calls.
        existe_->reset();
        return r;
    }
    void atualiza(int s, int p, int c, double v) { grava(*atualiza_, s, p, c, v); }
    void insere(int s, int p, int c, double v) { grava(*insere_, s, p, c, v); }

private:
    // Binds the five identifying columns starting at position primeiro. existe starts at 1; the
    // writes start at 2 because the value is parameter 1 in both the UPDATE and the INSERT.
    void liga(SQLite::Statement& st, int primeiro, int s, int p, int c) {
        st.reset();
        st.bind(primeiro, declaracao_);
        st.bind(primeiro + 1, ficha_);
        st.bind(primeiro + 2, s);
        st.bind(primeiro + 3, p);
        st.bind(primeiro + 4, c);
    }
    void grava(SQLite::Statement& st, int s, int p, int c, double v) {
        liga(st, 2, s, p, c);
        st.bind(1, v);
        st.exec();
    }

    Banco::Emprestado existe_, atualiza_, insere_;
    std::int64_t declaracao_;
    std::string ficha_;
};

}  // namespace

void SalvaTransportes(const MemoriaTransporte& m, Banco& banco, std::int64_t declaracao, const std::string& ficha) {
    // A cell's row is updated when it exists, else inserted; a slot's key row is
    // inserted with the slot's first new value row, unless it is already there.
    GravacaoTransportes g(banco, declaracao, ficha);
    // one transaction of its own, or a part of the caller's
    PontoSalvamento ponto(banco.db(), "salva_transportes");
    for (int s = 1; s <= MemoriaTransporte::Slots; ++s) {
        const std::string& chave = m.celula(s, 0, 0);
        if (chave.empty()) continue;
        bool chaveInserida = false;
        for (int p = 1; p <= MemoriaTransporte::Periodos; ++p)
            for (int c = 1; c <= MemoriaTransporte::Colunas; ++c) {
                const std::string& v = m.celula(s, p, c);
                if (v.empty()) continue;
                // A cell row that already exists is updated in place, and the key row is not
                // checked for it.
                if (g.existe(s, p, c)) {
                    g.atualiza(s, p, c, NumeroTransporte(v));
                    continue;
                }
                // The key row is checked at most once per slot, and only when a cell needs
                // inserting.
                if (!chaveInserida) {
                    if (!g.existe(s, 0, 0)) g.insere(s, 0, 0, NumeroTransporte(chave));
                    chaveInserida = true;
                }
                g.insere(s, p, c, NumeroTransporte(v));
            }
    }
    // Without this confirm, the destructor of the savepoint rolls back every write of the save, as
    // happens when a write throws.
    ponto.confirma();
}

}  // namespace velt
