/*
 * Reads and edits the rows of the list forms through SQLite statements built from the kListas
 * definitions. ListaFicha keeps linhas_ as a copy of one declaration's rows in list order, and
 * every write reloads it. inclui and altera also renumber the rows and commit through a Transacao.
 * Column types decide how stored values become text in textoDaColuna and how edited text is bound
 * in liga.
 */
#include "forms/lista_linhas.hpp"
#include "store/transacao.hpp"

#include "store/banco.hpp"
#include "base/texto.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cctype>

namespace velt {

// Compares byte by byte after tolower, so a CamposLinha lookup of "nu_cpf" finds "Nu_CPF"; the
// unsigned char cast keeps tolower defined for bytes above 127.
bool MenorSemCaixa::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

namespace {

using T = TipoColunaLista;

constexpr int kQ = kInteirosQuantia;
using C = CaracteresCampo;

// Each entry holds form code, table, running-number column, ORDER BY body and edited columns. A
// column given by name alone is Texto with no caption and size 0. Column order fixes the order of
// selected, inserted and bound values.
const DefinicaoLista kListas[] = {
    {"05", "PJ_BENS_EXTERIOR", "Nu_Ordem", "Va_AnoCalendario ASC",
     {{"Co_Tipo_Bem"}, {"No_Tipo_Bem"}, {"Co_PAIS"}, {"No_PAIS"}, {"No_Descricao", T::Texto, "Discriminação", 100},
      {"Va_AnoAnterior", T::Valor, "Valor em 31/12/2006", kQ},
      {"Va_AnoCalendario", T::Valor, "Valor no fim do período", kQ}}},
    {"06", "DIRIGENTES_SOCIOS_TITULAR", "N", "Nu_CPF ASC",
     {{"Nu_CPF", T::Texto, "CPF/CNPJ", 14, C::Digitos}, {"No_PF", T::Texto, "Nome", 150},
      {"Va_Percentual_Total", T::Valor, "Percentual s/ Capital Social", 3},
      {"Va_Lucro", T::Valor, "Rendimentos Isentos", kQ}, {"Va_Rendimentos", T::Valor, "Rendimentos Tributáveis", kQ},
      {"Va_IR_Retido_Fonte", T::Valor, "Imposto de Renda Retido na Fonte", kQ}}},
    {"08", "COMPENSACOES", "N", "CAST(In_Mes AS INTEGER), Va_Compensado_Debito",
     {{"In_Mes"}, {"Va_Compensado_Debito", T::Valor, "Valor Compensado", kQ}, {"In_Tipo_Processo"},
      {"Nu_Processo", T::Texto, "Número do Processo/DComp", 24, C::LetrasDigitos}}},
    {"09", "EXIGIBILIDADE_SUSPENSA", "N", "CAST(In_Mes AS INTEGER), Va_Suspenso_Debito",
     {{"In_Mes"}, {"Va_Suspenso_Debito", T::Valor, "Valor Suspenso", kQ}, {"In_Motivo_Suspensao"},
      {"In_Tipo_Suspensao", T::SimNao}, {"Nu_Processo", T::Texto, "Número do Processo", 17, C::LetrasDigitos},
      {"Nu_Vara", T::Texto, "Vara", 30}, {"No_Municipio", T::Texto, "Município", 50}, {"Co_UF", T::Texto, "UF", 2}}},
};

// Amounts become dotted text; a yes/no column is "0" when null, blank or "0", and "1" for anything
// else; null text becomes "".
std::string textoDaColuna(const SQLite::Column& c, TipoColunaLista tipo) {
    switch (tipo) {
        case T::Valor: return MoedaDaColuna(c).paraTextoPonto();
        case T::SimNao: {
            if (c.isNull()) return "0";
            const std::string s(Apara(c.getString()));
            return s.empty() || s == "0" ? "0" : "1";
        }
        case T::Texto: break;
    }
    return c.isNull() ? std::string() : c.getString();
}

// A column missing from campos is bound as empty: amount 0, flag 0, text "". Unparsable amount
// text also binds zero, and only "1" binds a flag as 1.
void liga(SQLite::Statement& st, int i, const ColunaLista& c, const CamposLinha& campos) {
    const auto it = campos.find(c.nome);
    const std::string v = it == campos.end() ? std::string() : std::string(Apara(it->second));
    switch (c.tipo) {
        case T::Valor: Banco::liga(st, i, Moeda::deTextoPonto(v.empty() ? "0" : v).value_or(Moeda())); return;
        case T::SimNao: st.bind(i, v == "1" ? 1 : 0); return;
        case T::Texto: st.bind(i, v); return;
    }
}

}  // namespace

const DefinicaoLista* DefinicaoDaLista(std::string_view ficha) {
    for (const auto& d : kListas)
        if (ficha == d.ficha) return &d;
    return nullptr;
}

std::string RegistroLista::texto(const std::string& coluna) const {
    const auto it = campos.find(coluna);
    return it == campos.end() ? std::string() : std::string(Apara(it->second));
}

// Blank or unparsable text reads as zero.
Moeda RegistroLista::valor(const std::string& coluna) const {
    const std::string t = texto(coluna);
    return t.empty() ? Moeda() : Moeda::deTextoPonto(t).value_or(Moeda());
}

ListaFicha::ListaFicha(Banco& banco, const DefinicaoLista& definicao, int64_t declaracao)
    : banco_(banco), def_(definicao), declaracao_(declaracao) {}

// Result column 0 is the rowid and 1 is the running number, so the edited columns start at index
// 2. Adding rowid to ORDER BY gives rows with equal sort keys a fixed order.
void ListaFicha::carrega() {
    std::string sql = "SELECT rowid, ";
    sql += def_.colunaOrdem;
    for (const auto& c : def_.colunas) sql += std::string(", ") + c.nome;
    sql += std::string(" FROM ") + def_.tabela + " WHERE In_Declaracao = ? ORDER BY " + def_.ordenacao + ", rowid";
    SQLite::Statement st(banco_.db(), sql);
    st.bind(1, declaracao_);
    linhas_.clear();
    while (st.executeStep()) {
        RegistroLista l;
        l.id = st.getColumn(0).getInt64();
        // A null running number is kept as 0.
        l.ordem = st.getColumn(1).isNull() ? 0 : st.getColumn(1).getInt();
        for (size_t i = 0; i < def_.colunas.size(); ++i)
            l.campos[def_.colunas[i].nome] = textoDaColuna(st.getColumn(static_cast<int>(i) + 2), def_.colunas[i].tipo);
        linhas_.push_back(std::move(l));
    }
}

int ListaFicha::indiceDoId(int64_t id) const {
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].id == id) return static_cast<int>(i);
    return -1;
}

int ListaFicha::indiceDaOrdem(int ordem) const {
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].ordem == ordem) return static_cast<int>(i);
    return -1;
}

int64_t ListaFicha::inclui(const CamposLinha& campos) {
    // Placeholders mirror the column list: declaration, running number, then each edited column in
    // definition order.
    std::string sql = std::string("INSERT INTO ") + def_.tabela + " (In_Declaracao, " + def_.colunaOrdem, marcas = "?, ?";
    for (const auto& c : def_.colunas) {
        sql += std::string(", ") + c.nome;
        marcas += ", ?";
    }
    // The insert and the renumbering are committed together by t.confirma().
    Transacao t(banco_.db());
    SQLite::Statement st(banco_.db(), sql + ") VALUES (" + marcas + ")");
    st.bind(1, declaracao_);
    // Numbered after the count of rows loaded last. renumera then reassigns numbers in list order,
    // which can differ (form 06 is ordered by CPF, not by number).
    st.bind(2, quantidade() + 1);
    int i = 3;
    for (const auto& c : def_.colunas) liga(st, i++, c, campos);
    st.exec();
    // Read right after the insert, before carrega and renumera run other statements.
    const int64_t id = banco_.db().getLastInsertRowid();
    carrega();
    renumera();
    t.confirma();
    return id;
}

void ListaFicha::altera(int64_t id, const CamposLinha& campos) {
    std::string sql = std::string("UPDATE ") + def_.tabela + " SET ";
    bool primeira = true;
    for (const auto& c : def_.colunas) {
        sql += std::string(primeira ? "" : ", ") + c.nome + " = ?";
        primeira = false;
    }
    Transacao t(banco_.db());
    // Matching the declaration too means a rowid from another declaration changes nothing.
    SQLite::Statement st(banco_.db(), sql + " WHERE rowid = ? AND In_Declaracao = ?");
    int i = 1;
    for (const auto& c : def_.colunas) liga(st, i++, c, campos);
    // rowid and declaration are bound after the edited columns, matching the WHERE placeholders.
    st.bind(i++, id);
    st.bind(i, declaracao_);
    st.exec();
    carrega();
    renumera();
    t.confirma();
}

// No transaction and no renumbering: the remaining rows keep their numbers, with a gap, until
// renumera runs.
void ListaFicha::exclui(int64_t id) {
    SQLite::Statement st(banco_.db(), std::string("DELETE FROM ") + def_.tabela + " WHERE rowid = ? AND In_Declaracao = ?");
    st.bind(1, id);
    st.bind(2, declaracao_);
    st.exec();
    carrega();
}

// Reloads first, then updates only rows whose stored number differs; e.g. stored 1, 3, 4 updates
// two rows to 2 and 3 and leaves row 1.
void ListaFicha::renumera() {
    carrega();
    SQLite::Statement st(banco_.db(), std::string("UPDATE ") + def_.tabela + " SET " + def_.colunaOrdem +
                                          " = ? WHERE rowid = ?");
    int n = 1;
    for (auto& l : linhas_) {
        if (l.ordem != n) {
            st.bind(1, n);
            st.bind(2, l.id);
            st.exec();
            // reset lets the same statement be rebound and run for the next row.
            st.reset();
            l.ordem = n;
        }
        ++n;
    }
}

// Sums the loaded rows through valor, so blank or unparsable cells add zero.
Moeda ListaFicha::total(const std::string& coluna) const {
    Moeda t;
    for (const auto& l : linhas_) t += l.valor(coluna);
    return t;
}

}  // namespace velt
