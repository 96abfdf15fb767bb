// The screen lines of the dictionary-driven grid forms (04A, 04B, 07, 10), their
// masks and symbols, checked over the built database: formulas, transports,
// kinds, item numbers against the form tables, and the identities that
// verification expects the computed lines to satisfy.
#include "store/dicionario.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace velt;

namespace {

// The four forms whose lines are drawn as a grid. Every screen line in DIC_LINHAS must belong to
// one of them, and most tests loop over them.
const std::vector<std::string> kFichasGrade = {"04A", "04B", "07", "10"};

// One DIC_LINHAS row as read by SetUpTestSuite. Each three-element array holds columns 1 to 3 of
// one field, and captacao[0] is the line kind that the tests compare with 0 to 7.
struct Linha {
    std::string ficha;
    int corrida = 0, item = 0, tipoApresentacao = 0;
    std::string descricao;
    int simbolo = 0;
    int captacao[3] = {0, 0, 0};
    int valor[3] = {0, 0, 0};
    int mascaraTela = 0, mascaraImpressao = 0;
    std::string formula, transporte, ordemLayout;
    int posInicial = 0, posFinal = 0, tamanho = 0;
    int formato[3] = {0, 0, 0};
};

// The DIC_FICHAS fields that the tests compare against the lines: table name, period letter, line
// count, capture columns, first focus line and number of value columns.
struct AtributosFicha {
    std::string tabela, periodicidade;
    int maxLinhas = 0, priColCaptacao = 0, ultColCaptacao = 0, priLinFoco = 0, qtdColunas = 0;
};

// Trims only spaces at both ends, so "F04A  " becomes "F04A".
std::string apara(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// An empty string is not digits, so a substr taken past the end of the text fails this check.
bool digitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Upper-cases byte by byte, casting to unsigned char first because std::toupper is undefined for
// negative char values.
std::string maiusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// ---------------------------------------------------------------------------
// Formula language: plain ("09+12+15+18", optional "%" rate), grouped
// ("(05+06)-(07)") and built-in ("#" + name in characters 2-7 + code in 9-10).

struct Formula {
    // Simples is plain operand-operator text, Agrupada contains parentheses, and Embutida starts
    // with "#".
    enum Tipo { Simples, Agrupada, Embutida } tipo = Simples;
    std::string grupo;        // built-in name
    int codigo = 0;           // built-in code
    // Items are kept in order of appearance, and repeats are kept.
    std::vector<int> itens;   // items named by a plain or grouped formula
};

// The built-in names the grammar accepts, each with the codes it computes. Any other name or code
// is refused, so only F04A and F04B built-ins can pass.
const std::map<std::string, std::set<int>> kCodigosEmbutidos = {
    {"F04A", {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22}},
    {"F04B", {4, 5, 7, 8, 10, 11, 13, 15, 16, 18, 19, 21, 23, 24, 26, 27, 29, 31, 32, 34, 35, 40}},
};

// Digits with an optional point followed by more digits: "10" and "0.5" pass, while ".5", "5." and
// an empty string fail.
bool constante(const std::string& s) { return std::regex_match(s, std::regex(R"(\d+(\.\d+)?)")); }

// Operand, then operator-operand pairs, then optionally "%" and a constant. Anything the
// evaluator would silently ignore (a space, trailing text) is refused here.
std::optional<std::vector<int>> analisaSimples(const std::string& t) {
    // For "05+06%0.1": 05 is read first. At p=2 the "+" takes 06 and p moves to 5. The "%" then
    // hands "0.1" to constante, and the result is {5, 6}.
    std::vector<int> itens;
    if (t.size() < 2 || !digitos(t.substr(0, 2))) return std::nullopt;
    itens.push_back(std::stoi(t.substr(0, 2)));
    size_t p = 2;
    while (p < t.size()) {
        const char op = t[p];
        if (op == '%') return constante(t.substr(p + 1)) ? std::optional(itens) : std::nullopt;
        if (op != '+' && op != '-' && op != '*' && op != '/') return std::nullopt;
        // An operator needs two digits after it, so "05+" and "05+6" fail here.
        if (p + 3 > t.size() || !digitos(t.substr(p + 1, 2))) return std::nullopt;
        itens.push_back(std::stoi(t.substr(p + 1, 2)));
        p += 3;
    }
    return itens;
}

// [plain ("+"|"-")] "(" plain ")" { ("+"|"-") "(" plain ")" } [ "%" constant ], or a
// leading sign before the first group. "*" and "/" between groups are not settled by
// the language, so no dictionary formula may use them.
std::optional<std::vector<int>> analisaAgrupada(const std::string& t) {
    // Only reached when the text contains "(", so abre is a real position and never npos.
    std::vector<int> itens;
    size_t p = 0;
    const size_t abre = t.find('(');
    // Text before the first group is either a single sign, as in "-(05)", or a plain formula plus
    // a sign. In "04+(05)", "04" yields {4} and the "+" at index 2 is the sign.
    if (abre > 0) {
        const char op = t[abre - 1];
        if (abre == 1) {
            if (op != '+' && op != '-') return std::nullopt;
        } else {
            auto antes = analisaSimples(t.substr(0, abre - 1));
            // The sign is the character just before "(", and it is left out of the text given to
            // analisaSimples.
            if (!antes || (op != '+' && op != '-')) return std::nullopt;
            itens = *antes;
        }
        p = abre;
    }
    while (true) {
        // After a sign between groups, a group must open. "(05+06)-07" fails here because "0"
        // follows the "-".
        if (p >= t.size() || t[p] != '(') return std::nullopt;
        const size_t fecha = t.find(')', p);
        if (fecha == std::string::npos) return std::nullopt;
        // Group contents must be a plain formula, so a nested "(" fails because it is not a
        // two-digit operand.
        auto grupo = analisaSimples(t.substr(p + 1, fecha - p - 1));
        if (!grupo) return std::nullopt;
        itens.insert(itens.end(), grupo->begin(), grupo->end());
        // After ")" comes the end, a "%" rate or a sign. A "*" or "/" reaches the refusal at the
        // next test.
        p = fecha + 1;
        if (p == t.size()) return itens;
        if (t[p] == '%') return constante(t.substr(p + 1)) ? std::optional(itens) : std::nullopt;
        if (t[p] != '+' && t[p] != '-') return std::nullopt;
        ++p;
    }
}

std::optional<Formula> analisaFormula(const std::string& t) {
    Formula f;
    // A built-in is exactly 10 characters: "#", a name in positions 1 to 6, a space at 7 and a
    // two-digit code at 8 and 9. "#F04A   04" gives the name "F04A" once "F04A  " is trimmed, and
    // code 4.
    if (!t.empty() && t[0] == '#') {
        if (t.size() != 10 || t[7] != ' ' || !digitos(t.substr(8, 2))) return std::nullopt;
        f.tipo = Formula::Embutida;
        f.grupo = apara(t.substr(1, 6));
        f.codigo = std::stoi(t.substr(8, 2));
        auto it = kCodigosEmbutidos.find(f.grupo);
        if (it == kCodigosEmbutidos.end() || !it->second.count(f.codigo)) return std::nullopt;
        return f;
    }
    // The presence of "(" alone decides between the grouped and the plain grammar.
    auto itens = t.find('(') != std::string::npos ? analisaAgrupada(t) : analisaSimples(t);
    if (!itens) return std::nullopt;
    f.tipo = t.find('(') != std::string::npos ? Formula::Agrupada : Formula::Simples;
    f.itens = *itens;
    return f;
}

// Left to right, no precedence; a zero divisor gives 0 (plain formulas only).
double avaliaSimples(const std::string& t, const std::map<int, double>& v) {
    // Reads the two-digit item at p and looks it up with map::at, which throws std::out_of_range
    // if the map lacks that item.
    auto val = [&](size_t p) { return v.at(std::stoi(t.substr(p, 2))); };
    double r = val(0);
    // Operators sit at positions 2, 5, 8 and on, each followed by its two-digit operand.
    for (size_t p = 2; p < t.size(); p += 3) {
        const char op = t[p];
        // A rate multiplies the running result, so "05%0.1" with item 05 at 10 gives 1.
        if (op == '%') return r * std::stod(t.substr(p + 1));
        const double x = val(p + 1);
        // For "05+06*07" with 10, 0 and 3: 10+0 gives 10, then times 3 gives 30, since there is no
        // precedence.
        if (op == '+') r += x;
        else if (op == '-') r -= x;
        else if (op == '*') r *= x;
        else r = x == 0 ? 0 : r / x;
    }
    return r;
}

// ---------------------------------------------------------------------------
// Transport references: "#F07" (built-in) or fixed positions: form in characters
// 2-6, item in 8-9, value column in 11 (1, 7 and 10 are separators).

struct Transporte {
    // A built-in reference sets embutido and nome. A positional one sets ficha, item and coluna.
    bool embutido = false;
    std::string nome, ficha;
    int item = 0, coluna = 0;
};

std::optional<Transporte> analisaTransporte(const std::string& t) {
    Transporte r;
    // A built-in reference may be up to 7 characters, and its name is the trimmed rest, so "#F07"
    // gives "F07".
    if (!t.empty() && t[0] == '#') {
        if (t.size() > 7) return std::nullopt;
        r.embutido = true;
        r.nome = apara(t.substr(1));
        return r;
    }
    // Only the length of 11 and the digits at positions 7, 8 and 10 are checked. "F04A  L03C1"
    // gives form "04A", item 3 and column 1.
    if (t.size() != 11 || !digitos(t.substr(7, 2)) || !std::isdigit(static_cast<unsigned char>(t[10])))
        return std::nullopt;
    r.ficha = apara(t.substr(1, 5));
    r.item = std::stoi(t.substr(7, 2));
    // The column is a single digit, so 0 to 9.
    r.coluna = t[10] - '0';
    return r;
}

// ---------------------------------------------------------------------------

class DicionarioLinhas : public ::testing::Test {
protected:
    // Runs once before the suite. It opens the database under VELT_PRISTINO_DIR read-only and
    // caches every line of presentation types 0, 1 and 2, ordered by form and running number,
    // together with the mask, symbol and form tables that every test reads.
    static void SetUpTestSuite() {
        db_ = new SQLite::Database(VELT_PRISTINO_DIR "/VELT2008.mdb", SQLite::OPEN_READONLY);
        SQLite::Statement q(*db_,
                            "SELECT Nu_Ficha, Nu_Linha_Corrida, Nu_Item, In_Tipo_Apresentacao, No_Descricao, "
                            "Co_Simbolo, In_Captacao_Col1, In_Captacao_Col2, In_Captacao_Col3, In_Valor_Col1, "
                            "In_Valor_Col2, In_Valor_Col3, Co_Mascara_VCol1, Co_Mascara_ICol1, Ds_Total_Col1, "
                            "Ds_Transp_Col1, Nu_Ordem_Layout, Nu_Pos_Inicial, Nu_Pos_Final, Nu_Tamanho, "
                            "Co_FormatoCol1, Co_FormatoCol2, Co_FormatoCol3 FROM DIC_LINHAS "
                            "WHERE In_Tipo_Apresentacao IN (0, 1, 2) ORDER BY Nu_Ficha, Nu_Linha_Corrida");
        while (q.executeStep()) {
            Linha l;
            // c advances in SELECT order, so adding or moving a selected column needs the same
            // change in these reads.
            int c = 0;
            l.ficha = q.getColumn(c++).getString();
            l.corrida = q.getColumn(c++).getInt();
            l.item = q.getColumn(c++).getInt();
            l.tipoApresentacao = q.getColumn(c++).getInt();
            l.descricao = q.getColumn(c++).getString();
            l.simbolo = q.getColumn(c++).getInt();
            // Col1, Col2 and Col3 of each field are consecutive in the SELECT, so the inner loops
            // fill the arrays in column order.
            for (int& k : l.captacao) k = q.getColumn(c++).getInt();
            for (int& k : l.valor) k = q.getColumn(c++).getInt();
            l.mascaraTela = q.getColumn(c++).getInt();
            l.mascaraImpressao = q.getColumn(c++).getInt();
            l.formula = q.getColumn(c++).getString();
            l.transporte = q.getColumn(c++).getString();
            l.ordemLayout = q.getColumn(c++).getString();
            l.posInicial = q.getColumn(c++).getInt();
            l.posFinal = q.getColumn(c++).getInt();
            l.tamanho = q.getColumn(c++).getInt();
            for (int& k : l.formato) k = q.getColumn(c++).getInt();
            linhas_->push_back(l);
        }
        // Keyed by code. The mask test relies on these keys forming an unbroken range.
        SQLite::Statement m(*db_, "SELECT Co_Mascara, No_Mascara FROM DIC_MASCARA ORDER BY Co_Mascara");
        while (m.executeStep()) (*mascaras_)[m.getColumn(0).getInt()] = m.getColumn(1).getString();
        SQLite::Statement s(*db_, "SELECT Co_Simbolo, No_Simbolo FROM DIC_SIMBOLO ORDER BY Co_Simbolo");
        while (s.executeStep()) (*simbolos_)[s.getColumn(0).getInt()] = s.getColumn(1).getString();
        SQLite::Statement f(*db_,
                            "SELECT Nu_Ficha, No_Tabela, In_Mensal_Trimestral_Anual, Nu_Max_Linhas, "
                            "Nu_Pri_Col_Captacaocol1, Nu_Ult_Col_Captacaocol1, Nu_Pri_Lin_Foco_col1, "
                            "Nu_Qtd_Colunas FROM DIC_FICHAS");
        // Keyed by form number, which is column 0 and is read last, once the other fields are
        // filled.
        while (f.executeStep()) {
            AtributosFicha x;
            x.tabela = f.getColumn(1).getString();
            x.periodicidade = f.getColumn(2).getString();
            x.maxLinhas = f.getColumn(3).getInt();
            x.priColCaptacao = f.getColumn(4).getInt();
            x.ultColCaptacao = f.getColumn(5).getInt();
            x.priLinFoco = f.getColumn(6).getInt();
            x.qtdColunas = f.getColumn(7).getInt();
            (*fichas_)[f.getColumn(0).getString()] = x;
        }
    }
    // The database stays open through every test, because colunas queries it while the tests run,
    // and it is freed only after the suite.
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    // What the line loader gets: presentation type 0 and the given one, by running number.
    static std::vector<Linha> carga(const std::string& ficha, int tipo) {
        // A load holds the form's type-0 lines plus those of the given type: 1 for the screen and
        // 2 for print, as the tests use them.
        std::vector<Linha> r;
        for (const auto& l : *linhas_)
            if (l.ficha == ficha && (l.tipoApresentacao == 0 || l.tipoApresentacao == tipo)) r.push_back(l);
        // stable_sort keeps the query order between lines with equal running numbers.
        // ItensUnicosIguaisAsColunasDaTabela reports such a pair as a duplicate.
        std::stable_sort(r.begin(), r.end(), [](const Linha& a, const Linha& b) { return a.corrida < b.corrida; });
        return r;
    }
    // Returns the first line carrying that item, or nullptr, which the callers assert against
    // before dereferencing.
    static const Linha* porItem(const std::vector<Linha>& ls, int item) {
        for (const auto& l : ls)
            if (l.item == item) return &l;
        return nullptr;
    }
    static const Linha* porCorrida(const std::vector<Linha>& ls, int corrida) {
        for (const auto& l : ls)
            if (l.corrida == corrida) return &l;
        return nullptr;
    }
    // Column name (upper case) -> declared type, in table order.
    static std::vector<std::pair<std::string, std::string>> colunas(const std::string& tabela) {
        std::vector<std::pair<std::string, std::string>> r;
        SQLite::Statement q(*db_, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
        q.bind(1, tabela);
        while (q.executeStep()) r.emplace_back(maiusculas(q.getColumn(0).getString()), maiusculas(q.getColumn(1).getString()));
        return r;
    }
    // Returns an empty string when the column is absent, which then fails against any expected
    // type.
    static std::string tipoColuna(const std::string& tabela, const std::string& coluna) {
        for (const auto& [n, t] : colunas(tabela))
            if (n == maiusculas(coluna)) return t;
        return "";
    }
    // Pads the item to two digits, so 3 becomes "LINHA_03", matching the upper-cased names from
    // colunas.
    static std::string nomeColuna(int item) {
        char b[16];
        std::snprintf(b, sizeof b, "LINHA_%02d", item);
        return b;
    }

    static inline SQLite::Database* db_ = nullptr;
    static inline std::vector<Linha> linhas_s;
    static inline std::map<int, std::string> mascaras_s, simbolos_s;
    static inline std::map<std::string, AtributosFicha> fichas_s;
    // Const pointers to the static containers above. SetUpTestSuite fills the containers through
    // them, and the tests read through them.
    static inline std::vector<Linha>* const linhas_ = &linhas_s;
    static inline std::map<int, std::string>* const mascaras_ = &mascaras_s;
    static inline std::map<int, std::string>* const simbolos_ = &simbolos_s;
    static inline std::map<std::string, AtributosFicha>* const fichas_ = &fichas_s;
};

// Any mask starting "@@/@@/" counts as a date.
bool ehData(const std::string& m) { return m == "@@/@@/@@@@" || m.rfind("@@/@@/", 0) == 0; }
bool ehPercentual(const std::string& m) { return m.find('%') != std::string::npos; }
bool ehTexto(const std::string& m) { return !m.empty() && m[0] == '@'; }
// Only "#", "0", "," and "." may appear, with at least one "0". "###,##0.00" and "##0" pass; "###"
// fails for lacking a "0", and "###,##0.00%" fails for its "%".
bool ehNumerica(const std::string& m) {
    return !m.empty() && !ehTexto(m) && !ehPercentual(m) &&
           m.find_first_not_of("#0,.") == std::string::npos && m.find('0') != std::string::npos;
}
// Kinds 5 and 6 and lines with item 0 count as holding no value, so formulas and transports must
// not point at them.
bool temValor(const Linha& l) { return l.captacao[0] != 5 && l.captacao[0] != 6 && l.item != 0; }

}  // namespace

// Checks the test's own formula and transport parsers on hand-written cases before they are
// applied to the database.
TEST(LinguagemFormulas, VerificadorSegueAGramatica) {
    struct Caso { const char* texto; bool aceita; std::vector<int> itens; };
    const Caso casos[] = {
        {"05", true, {5}},
        {"05+06*07", true, {5, 6, 7}},
        {"05/06+07", true, {5, 6, 7}},
        {"05+06%0.1", true, {5, 6}},
        {"05%10", true, {5}},
        {"(05+06)-(07)", true, {5, 6, 7}},
        {"-(05)", true, {5}},
        {"(05+06)%0.5", true, {5, 6}},
        {"04+(05)-(06)", true, {4, 5, 6}},
        {"05 +06", false, {}},        // the space ends the formula: 06 would be ignored
        {"5+06", false, {}},          // operands are two characters
        {"05+", false, {}},
        {"05x06", false, {}},
        {"05%", false, {}},
        {"(05+06)-07", false, {}},    // text after ")" that opens no group is ignored
        {"(05)*(06)", false, {}},     // "*" between groups is not settled
        {"(05+06", false, {}},
        {"#F04A   04", true, {}},
        {"#F04B   40", true, {}},
        {"#F04A 04", false, {}},      // the name is read from characters 2 to 7
        {"#F04B   06", false, {}},    // 6 is not a code of F04B
        {"#F04C   04", false, {}},
    };
    for (const auto& c : casos) {
        auto f = analisaFormula(c.texto);
        EXPECT_EQ(f.has_value(), c.aceita) << c.texto;
        // Item lists are compared only for plain and grouped formulas, since built-ins name no
        // items.
        if (f && f->tipo != Formula::Embutida) {
            EXPECT_EQ(f->itens, c.itens) << c.texto;
        }
    }
    // Item 06 is zero to drive the zero-divisor rule.
    const std::map<int, double> v = {{5, 10}, {6, 0}, {7, 3}};
    EXPECT_DOUBLE_EQ(avaliaSimples("05+06*07", v), 30);
    // 10/0 gives 0, then adding 3 gives 3.
    EXPECT_DOUBLE_EQ(avaliaSimples("05/06+07", v), 3);
    EXPECT_DOUBLE_EQ(avaliaSimples("05%0.1", v), 1);

    auto t = analisaTransporte("F04A  L03C1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ficha, "04A");
    EXPECT_EQ(t->item, 3);
    EXPECT_EQ(t->coluna, 1);
    // One space short makes 10 characters, which is refused.
    EXPECT_FALSE(analisaTransporte("F04A L03C1"));
    EXPECT_TRUE(analisaTransporte("#F07")->embutido);
}

TEST_F(DicionarioLinhas, MascarasESimbolosComCodigosSemLacunas) {
    ASSERT_FALSE(mascaras_->empty());
    ASSERT_FALSE(simbolos_->empty());
    // The loaders size their arrays by the row count and index them by code.
    EXPECT_EQ(mascaras_->begin()->first, 0);
    EXPECT_EQ(mascaras_->rbegin()->first, static_cast<int>(mascaras_->size()) - 1);
    EXPECT_EQ(simbolos_->begin()->first, 0);
    EXPECT_EQ(simbolos_->rbegin()->first, static_cast<int>(simbolos_->size()) - 1);

    std::set<std::string> textos;
    for (const auto& [c, m] : *mascaras_) textos.insert(m);
    for (const char* m : {"###,###,###,##0.00", "@@/@@/@@@@", "@@@@@@@@@@", "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"})
        EXPECT_TRUE(textos.count(m)) << m;
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), ehPercentual));
    for (const auto& m : textos)
        EXPECT_TRUE(m.empty() || ehData(m) || ehPercentual(m) || ehTexto(m) || ehNumerica(m)) << m;

    std::set<std::string> simbolos;
    for (const auto& [c, s] : *simbolos_) simbolos.insert(s);
    for (const char* s : {"=", "+", "-", " "}) EXPECT_TRUE(simbolos.count(s)) << "[" << s << "]";
}

TEST_F(DicionarioLinhas, LinhasDeTelaBemFormadas) {
    for (const auto& l : *linhas_) {
        SCOPED_TRACE(l.ficha + " corrida " + std::to_string(l.corrida));
        // std::count is 0, and so false, when the form is not one of the four grid forms.
        EXPECT_TRUE(std::count(kFichasGrade.begin(), kFichasGrade.end(), l.ficha)) << "screen line of a form without grid";
        // Screen lines carry no record layout: their order is "00" and their start, end and size
        // add to zero.
        EXPECT_EQ(l.ordemLayout, "00");
        EXPECT_EQ(l.posInicial + l.posFinal + l.tamanho, 0);
        EXPECT_TRUE(mascaras_->count(l.mascaraTela));
        EXPECT_TRUE(mascaras_->count(l.mascaraImpressao));
        EXPECT_TRUE(simbolos_->count(l.simbolo));
        // Line kinds must fall in the range 0 to 7.
        EXPECT_GE(l.captacao[0], 0);
        EXPECT_LE(l.captacao[0], 7);
        EXPECT_NE(l.captacao[0], 6) << "kind 6 is set by the profile rules, never stored";
        // Each sign-rule column holds 0 to 3.
        for (int k : l.valor) EXPECT_TRUE(k >= 0 && k <= 3);
        EXPECT_EQ(l.captacao[1] + l.captacao[2] + l.valor[1] + l.valor[2], 0) << "one value column per period";

        const int tipo = l.captacao[0];
        // A line has a formula exactly when it is of kind 2 or 3, and a transport exactly when it
        // is of kind 4 or 7.
        EXPECT_EQ(!l.formula.empty(), tipo == 2 || tipo == 3) << "formula iff computed";
        EXPECT_EQ(!l.transporte.empty(), tipo == 4 || tipo == 7) << "transport iff transported";
        // Kinds 0 and 5 have no item and use mask code 0.
        if (tipo == 5 || tipo == 0) {
            EXPECT_EQ(l.item, 0);
            EXPECT_EQ(l.mascaraTela, 0);
        }
        if (l.item != 0) {
            // the caption starts with the item number as "01."
            char prefixo[8];
            // Item 7 gives the prefix "07.", and rfind at position 0 returning 0 means the caption
            // starts with it.
            std::snprintf(prefixo, sizeof prefixo, "%02d.", l.item);
            EXPECT_EQ(l.descricao.rfind(prefixo, 0), 0u) << l.descricao;
            EXPECT_FALSE(mascaras_->at(l.mascaraTela).empty());
            EXPECT_FALSE(mascaras_->at(l.mascaraImpressao).empty());
        } else {
            // Item-less captions must not start with a digit, so an "NN." prefix marks item lines
            // only.
            EXPECT_FALSE(!l.descricao.empty() && std::isdigit(static_cast<unsigned char>(l.descricao[0])));
        }
        // Only typed lines may carry a sign rule that asks; the others never take "-".
        if (tipo != 1 && tipo != 3 && tipo != 4) {
            EXPECT_EQ(l.valor[0], 0);
        }
    }
}

TEST_F(DicionarioLinhas, ItensUnicosIguaisAsColunasDaTabela) {
    for (const auto& ficha : kFichasGrade) {
        SCOPED_TRACE(ficha);
        ASSERT_TRUE(fichas_->count(ficha));
        const AtributosFicha& f = fichas_->at(ficha);
        std::set<std::string> colunasLinha;
        for (const auto& [n, t] : colunas(f.tabela))
            if (std::regex_match(n, std::regex("LINHA_\\d\\d"))) colunasLinha.insert(n);
        ASSERT_FALSE(colunasLinha.empty()) << f.tabela;

        // Both the screen load (1) and the print load (2) must match the table.
        for (int tipo : {1, 2}) {
            const auto ls = carga(ficha, tipo);
            std::set<int> corridas;
            std::set<std::string> itens;
            for (const auto& l : ls) {
                EXPECT_TRUE(corridas.insert(l.corrida).second) << "running number " << l.corrida << " twice";
                // Lines with item 0 have no column, but their running numbers still count against
                // duplicates.
                if (l.item == 0) continue;
                EXPECT_TRUE(itens.insert(nomeColuna(l.item)).second) << "item " << l.item << " twice";
            }
            // Set equality: every item column exists in the table, and the table has no item
            // column without a line.
            EXPECT_EQ(itens, colunasLinha) << "presentation type " << tipo;
        }
    }
}

TEST_F(DicionarioLinhas, MascaraCabeNaColuna) {
    for (const auto& ficha : kFichasGrade) {
        const std::string tabela = fichas_->at(ficha).tabela;
        for (const auto& l : carga(ficha, 1)) {
            // Lines without a stored value have no column to fit.
            if (!temValor(l)) continue;
            SCOPED_TRACE(ficha + " item " + std::to_string(l.item));
            const std::string tipo = tipoColuna(tabela, nomeColuna(l.item));
            const std::string& m = mascaras_->at(l.mascaraTela);
            std::smatch g;
            // A TEXT(n) column captures n.
            if (std::regex_match(tipo, g, std::regex(R"(TEXT\((\d+)\))"))) {
                EXPECT_TRUE(ehTexto(m) && !ehData(m)) << m;
                // "@@@@@@@@@@" has an edit format 10 long, so it needs TEXT(10) or wider.
                EXPECT_LE(MontaFormatoEdicao(m).tamanho, std::stoi(g[1])) << m;
            } else {
                // Any column that is not TEXT(n) must be DOUBLE_INT, holding a numeric or
                // percentage mask on both screen and print.
                EXPECT_EQ(tipo, "DOUBLE_INT");
                EXPECT_TRUE(ehNumerica(m) || ehPercentual(m)) << m;
                EXPECT_TRUE(ehNumerica(mascaras_->at(l.mascaraImpressao)) || ehPercentual(mascaras_->at(l.mascaraImpressao)));
            }
        }
    }
}

TEST_F(DicionarioLinhas, FormulasAnalisadasENomeiamItensDaFicha) {
    for (const auto& ficha : kFichasGrade) {
        const auto ls = carga(ficha, 1);
        for (size_t i = 0; i < ls.size(); ++i) {
            const Linha& l = ls[i];
            if (l.formula.empty()) continue;
            SCOPED_TRACE(ficha + " item " + std::to_string(l.item) + ": " + l.formula);
            auto f = analisaFormula(l.formula);
            ASSERT_TRUE(f.has_value());
            if (f->tipo == Formula::Embutida) {
                // A built-in must belong to its own form, "F04A" on 04A, and its code must equal
                // the line's item.
                EXPECT_EQ(f->grupo, "F" + ficha) << "built-in of another form";
                EXPECT_EQ(f->codigo, l.item) << "a built-in computes the line of its own code";
                continue;
            }
            // Each named item must exist on the same form, hold a value and differ from the
            // formula's own line.
            for (int item : f->itens) {
                const Linha* alvo = porItem(ls, item);
                ASSERT_NE(alvo, nullptr) << "item " << item << " does not exist";
                EXPECT_TRUE(temValor(*alvo)) << "item " << item << " carries no value";
                EXPECT_NE(item, l.item) << "formula reads its own line";
            }
        }
    }
}

// Lines are recomputed once, in running order: every computed line a formula reads
// (directly, or inside a built-in computation) must come earlier in the form.
TEST_F(DicionarioLinhas, FormulasLeemLinhasJaCalculadas) {
    // For each form, the items each built-in code reads. In 04A, code 6 reads items 4 and 5, so
    // those two lines, where computed, must come before item 6's line.
    const std::map<std::string, std::map<int, std::vector<int>>> dependenciasEmbutidas = {
        {"04A", {{4, {1}}, {5, {3}}, {6, {4, 5}}, {7, {5}}, {8, {7, 6}}, {9, {7, 8}}, {10, {5}},
                 {11, {10, 6}}, {12, {10, 11}}, {13, {5}}, {14, {13, 6}}, {15, {13, 14}}, {16, {5}},
                 {17, {16, 6}}, {18, {16, 17}}, {22, {19, 20, 21}}}},
        {"04B", {{4, {3}}, {5, {4}}, {13, {4}}, {21, {4}}, {29, {4}}, {7, {6}}, {10, {9}}, {15, {14}},
                 {18, {17}}, {23, {22}}, {26, {25}}, {31, {30}}, {34, {33}}, {8, {6, 7}}, {11, {9, 10}},
                 {16, {14, 15}}, {19, {17, 18}}, {24, {22, 23}}, {27, {25, 26}}, {32, {30, 31}},
                 {35, {33, 34}}, {40, {37, 38, 39}}}},
    };
    for (const auto& ficha : kFichasGrade) {
        const auto ls = carga(ficha, 1);
        for (const auto& l : ls) {
            if (l.formula.empty()) continue;
            auto f = analisaFormula(l.formula);
            ASSERT_TRUE(f);
            std::vector<int> lidos = f->itens;
            // A built-in's dependency list stands in for its items. at() requires the form and the
            // code to be listed above.
            if (f->tipo == Formula::Embutida) lidos = dependenciasEmbutidas.at(ficha).at(f->codigo);
            for (int item : lidos) {
                const Linha* alvo = porItem(ls, item);
                ASSERT_NE(alvo, nullptr) << ficha << " item " << l.item << " reads missing item " << item;
                // Only computed lines (kind 2 or 3) must come earlier; lines of other kinds are
                // not checked for order.
                const bool calculada = alvo->captacao[0] == 2 || alvo->captacao[0] == 3;
                if (calculada) {
                    // Strictly earlier: a line may not read a computed line placed after it.
                    EXPECT_LT(alvo->corrida, l.corrida) << ficha << " item " << l.item << " reads item " << item
                                                        << " before it is recomputed";
                }
            }
        }
    }
}

TEST_F(DicionarioLinhas, TransportesNomeiamFichaItemEColunaExistentes) {
    int embutidos = 0, posicionais = 0;
    for (const auto& ficha : kFichasGrade) {
        for (const auto& l : carga(ficha, 1)) {
            if (l.transporte.empty()) continue;
            SCOPED_TRACE(ficha + " item " + std::to_string(l.item) + ": [" + l.transporte + "]");
            auto t = analisaTransporte(l.transporte);
            ASSERT_TRUE(t.has_value());
            // Built-in transports must be "#F07", on form 07, items 5 or 9.
            if (t->embutido) {
                ++embutidos;
                EXPECT_EQ(t->nome, "F07");
                EXPECT_EQ(ficha, "07");
                EXPECT_TRUE(l.item == 5 || l.item == 9) << "F07 knows only items 5 and 9";
                continue;
            }
            ++posicionais;
            // The source form must exist, differ from the target and share its period letter.
            ASSERT_TRUE(fichas_->count(t->ficha)) << "source form";
            const AtributosFicha& origem = fichas_->at(t->ficha);
            const AtributosFicha& destino = fichas_->at(ficha);
            EXPECT_NE(t->ficha, ficha);
            EXPECT_EQ(origem.periodicidade, destino.periodicidade) << "the period is passed as is";
            const auto linhasOrigem = carga(t->ficha, 1);
            const Linha* alvo = porItem(linhasOrigem, t->item);
            ASSERT_NE(alvo, nullptr) << "source item";
            EXPECT_TRUE(temValor(*alvo));
            EXPECT_GE(t->coluna, 1);
            // The value column must fall between 1 and the source form's number of columns.
            EXPECT_LE(t->coluna, origem.qtdColunas);
            EXPECT_EQ(tipoColuna(origem.tabela, nomeColuna(t->item)), "DOUBLE_INT");
            // The key fields before the first "Linha_" column are what the query matches:
            // the declaration, the month and the value-column group.
            std::set<std::string> chaves;
            for (const auto& [n, tipo] : colunas(origem.tabela)) {
                // The key columns end at the first LINHA_ column, in declaration order.
                if (n.rfind("LINHA_", 0) == 0) break;
                chaves.insert(n);
            }
            for (const char* k : {"IN_DECLARACAO", "IN_MES", "IN_COLUNA"}) EXPECT_TRUE(chaves.count(k)) << k;
            EXPECT_FALSE(chaves.count("IN_FICHA")) << "the source rows do not carry the target's form number";
        }
    }
    // Exactly two built-in transports in all, 07 items 5 and 9, and at least one positional
    // transport.
    EXPECT_EQ(embutidos, 2);
    EXPECT_GT(posicionais, 0);
}

// The lines that the built-in computations, the profile rules and the verification
// address by item number hold what those rules expect.
TEST_F(DicionarioLinhas, LinhasQueAsRegrasEnderecam) {
    // One role: the form, the items it covers, the kinds allowed, a character the screen mask must
    // contain, and a label for failures.
    struct Papel { const char* ficha; std::vector<int> itens; std::vector<int> tipos; const char* mascara; const char* papel; };
    const Papel papeis[] = {
        {"04A", {1, 2, 20, 21}, {1}, "#", "entered revenues, compensated and suspended"},
        {"04A", {3, 19}, {2}, "#", "plain totals"},
        {"04A", {4, 5, 7, 9, 10, 12, 13, 15, 16, 18, 22}, {2}, "#", "built-in amounts"},
        {"04A", {6}, {2}, "%", "share of services"},
        {"04A", {8, 11, 14, 17}, {3}, "%", "rates checked against the transport store (000530)"},
        {"04B", {1, 2, 6, 9, 14, 17, 22, 25, 30, 33, 38, 39}, {1}, "#", "entered revenues and band bases"},
        {"04B", {3, 12, 20, 28, 36, 37}, {2}, "#", "plain totals"},
        {"04B", {4, 5, 8, 11, 13, 16, 19, 21, 24, 27, 29, 32, 35, 40}, {2}, "#", "built-in amounts"},
        {"04B", {7, 10, 15, 18, 23, 26, 31, 34}, {3}, "%", "rates checked against the transport store (000530)"},
        {"07", {5, 9}, {7}, "#", "built-in transports"},
        {"07", {1, 2, 3, 4, 6, 7, 8, 10}, {1}, "#", "entered amounts"},
        {"07", {11, 12}, {1}, "@", "four-digit counts"},
        {"10", {1, 2}, {7}, "#", "revenue of the month from 04A/04B"},
    };
    for (const auto& p : papeis) {
        const auto ls = carga(p.ficha, 1);
        for (int item : p.itens) {
            SCOPED_TRACE(std::string(p.ficha) + " item " + std::to_string(item) + " (" + p.papel + ")");
            const Linha* l = porItem(ls, item);
            ASSERT_NE(l, nullptr);
            // The line's kind must be one of the role's kinds.
            EXPECT_TRUE(std::count(p.tipos.begin(), p.tipos.end(), l->captacao[0])) << "kind " << l->captacao[0];
            // The mask must contain the role's character: "#" for amounts, "%" for rates and "@"
            // for text counts.
            EXPECT_EQ(mascaras_->at(l->mascaraTela).find(p.mascara) != std::string::npos, true)
                << mascaras_->at(l->mascaraTela);
        }
    }
    // Form 10 carries line 03 of the Simples forms, whichever of them the declaration has.
    EXPECT_EQ(porItem(carga("10", 1), 1)->transporte.substr(1, 5), "04A  ");
    EXPECT_EQ(porItem(carga("10", 1), 1)->transporte.substr(7, 2), "03");
    EXPECT_EQ(porItem(carga("10", 1), 2)->transporte.substr(1, 5), "04B  ");
    EXPECT_EQ(porItem(carga("10", 1), 2)->transporte.substr(7, 2), "03");
    // Totals are marked "=" (drawn in blue).
    for (auto [ficha, item] : std::vector<std::pair<std::string, int>>{{"04A", 3}, {"04A", 19}, {"04A", 22},
                                                                       {"04B", 37}, {"04B", 40}})
        EXPECT_EQ(simbolos_->at(porItem(carga(ficha, 1), item)->simbolo), "=") << ficha << " " << item;
}

// Captions replaced by running number land on the lines they name, in the screen and
// in the print load alike.
TEST_F(DicionarioLinhas, LegendasTrocadasPeloNumeroCorrido) {
    struct Caso { const char* ficha; int corrida; int item; };
    const Caso casos[] = {
        {"04A", 22, 0},   // "RECEITA BRUTA ACUMULADA ATÉ R$ ..." heads the convênio band
        {"04A", 25, 12},  // "12.Simples Devido Até o Valor de Receita Bruta de R$ ..."
        {"04B", 25, 0},   // "RECEITA BRUTA ACUMULADA ATÉ R$ ..."
        {"04B", 26, 13},  // "13.RECEITA BRUTA NO MÊS - EPP ( até R$ ... )"
        {"04B", 33, 20},  // "20.TOTAL DO SIMPLES DEVIDO COMO EPP ( até R$ ... )"
    };
    for (const auto& c : casos) {
        for (int tipo : {1, 2}) {
            SCOPED_TRACE(std::string(c.ficha) + " corrida " + std::to_string(c.corrida) + " tipo " + std::to_string(tipo));
            const auto ls = carga(c.ficha, tipo);
            const Linha* l = porCorrida(ls, c.corrida);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->item, c.item);
            // A heading has item 0 and is of kind 5.
            if (c.item == 0) {
                EXPECT_EQ(l->captacao[0], 5);
                // the heading is followed by the first line of the convênio band
                const Linha* seguinte = porCorrida(ls, c.corrida + 1);
                ASSERT_NE(seguinte, nullptr);
                // The next running number is item 10 on 04A and item 13 on 04B.
                EXPECT_EQ(seguinte->item, std::string(c.ficha) == "04A" ? 10 : 13);
            }
        }
    }
    // The lines the profile rules blank exist (04A 7-12, 04B 5-20, 07 item 9).
    for (int i = 7; i <= 12; ++i) EXPECT_NE(porItem(carga("04A", 1), i), nullptr);
    for (int i = 5; i <= 20; ++i) EXPECT_NE(porItem(carga("04B", 1), i), nullptr);
    EXPECT_NE(porItem(carga("07", 1), 9), nullptr);
}

// 04B per band: the share (built-in) splits into a sales and a services base (entered),
// each with its rate and tax, and a band total. Verification then requires
// 01 = 06+14+22+30, 02 = 09+17+25+33 and each share = its two bases (001580-001630).
TEST_F(DicionarioLinhas, IdentidadesDa04BSatisfeitasPorDadosCorretos) {
    const auto ls = carga("04B", 1);
    // The items of one band: share, then sales base, rate and tax, then services base, rate and
    // tax, then the band total.
    struct Faixa { int parcela, baseVendas, taxaVendas, impostoVendas, baseServicos, taxaServicos, impostoServicos, total; };
    const Faixa faixas[] = {{5, 6, 7, 8, 9, 10, 11, 12},
                            {13, 14, 15, 16, 17, 18, 19, 20},
                            {21, 22, 23, 24, 25, 26, 27, 28},
                            {29, 30, 31, 32, 33, 34, 35, 36}};
    // Dereferences the porItem result, so the item must exist in 04B.
    auto formula = [&](int item) { return porItem(ls, item)->formula; };
    // True only when the line's formula is a built-in computing the line's own item.
    auto embutida = [&](int item) {
        auto f = analisaFormula(formula(item));
        return f && f->tipo == Formula::Embutida && f->codigo == item;
    };

    // A month of 100 000,00 in sales and 50 000,00 in services spread over the bands the
    // way the built-in shares split line 03 (they add up to it).
    std::map<int, double> v;
    v[1] = 100000;
    v[2] = 50000;
    // The shares add to 150000, which is 01 plus 02. Sales add 15000+25000+40000+20000 = 100000,
    // which is 01. Services, each share minus its sales, give 5000+15000+20000+10000 = 50000,
    // which is 02.
    const double parcelas[] = {20000, 40000, 60000, 30000};
    const double vendas[] = {15000, 25000, 40000, 20000};
    const double taxas[] = {5.4, 8.1, 6.2, 9.3};
    for (size_t k = 0; k < 4; ++k) {
        const Faixa& f = faixas[k];
        SCOPED_TRACE("band of share line " + std::to_string(f.parcela));
        EXPECT_TRUE(embutida(f.parcela));
        EXPECT_TRUE(embutida(f.taxaVendas));
        EXPECT_TRUE(embutida(f.impostoVendas));
        EXPECT_TRUE(embutida(f.taxaServicos));
        EXPECT_TRUE(embutida(f.impostoServicos));
        EXPECT_EQ(porItem(ls, f.baseVendas)->captacao[0], 1);
        EXPECT_EQ(porItem(ls, f.baseServicos)->captacao[0], 1);
        // Built-ins are not evaluated here, so their expected results are placed in v directly.
        v[f.parcela] = parcelas[k];
        v[f.baseVendas] = vendas[k];
        v[f.baseServicos] = parcelas[k] - vendas[k];
        v[f.taxaVendas] = v[f.taxaServicos] = taxas[k];
        // In the first band, 15000 × 5.4 / 100 = 810 in sales tax and 5000 × 5.4 / 100 = 270 in
        // services tax, so the band total must be 1080.
        v[f.impostoVendas] = v[f.baseVendas] * taxas[k] / 100;
        v[f.impostoServicos] = v[f.baseServicos] * taxas[k] / 100;
    }
    // Plain formulas in running order, as the recalculation does.
    for (const auto& l : ls)
        if (!l.formula.empty() && l.formula[0] != '#') v[l.item] = avaliaSimples(l.formula, v);

    EXPECT_DOUBLE_EQ(v[3], parcelas[0] + parcelas[1] + parcelas[2] + parcelas[3]) << "line 03 is what the bands split";
    EXPECT_DOUBLE_EQ(v[1], v[6] + v[14] + v[22] + v[30]);   // 001580
    EXPECT_DOUBLE_EQ(v[2], v[9] + v[17] + v[25] + v[33]);   // 001590
    EXPECT_DOUBLE_EQ(v[5], v[6] + v[9]);                    // 001600
    EXPECT_DOUBLE_EQ(v[13], v[14] + v[17]);                 // 001610
    EXPECT_DOUBLE_EQ(v[21], v[22] + v[25]);                 // 001620
    EXPECT_DOUBLE_EQ(v[29], v[30] + v[33]);                 // 001630
    double impostos = 0;
    for (const auto& f : faixas) {
        EXPECT_DOUBLE_EQ(v[f.total], v[f.impostoVendas] + v[f.impostoServicos]);
        impostos += v[f.impostoVendas] + v[f.impostoServicos];
    }
    EXPECT_DOUBLE_EQ(v[37], impostos) << "Simples due is the sum of the band totals";

    // 04A: the due line adds the four band taxes.
    const auto la = carga("04A", 1);
    // Distinct place values make 4321 come out only when items 09, 12, 15 and 18 are each added
    // once.
    std::map<int, double> a = {{9, 1}, {12, 20}, {15, 300}, {18, 4000}, {1, 5}, {2, 6}};
    EXPECT_DOUBLE_EQ(avaliaSimples(porItem(la, 19)->formula, a), 4321);
    // 11 is 5 + 6, the values given to items 01 and 02.
    EXPECT_DOUBLE_EQ(avaliaSimples(porItem(la, 3)->formula, a), 11);
}

// The form attributes that depend on the lines: the print loop walks Nu_Max_Linhas lines
// of what it loaded, and the cursor starts on the first entered line.
TEST_F(DicionarioLinhas, AtributosDaFichaConferemComAsLinhas) {
    for (const auto& ficha : kFichasGrade) {
        SCOPED_TRACE(ficha);
        const AtributosFicha& f = fichas_->at(ficha);
        const auto tela = carga(ficha, 1), impressao = carga(ficha, 2);
        // The dictionary's line count must equal both the screen load and the print load.
        EXPECT_EQ(f.maxLinhas, static_cast<int>(impressao.size()));
        EXPECT_EQ(f.maxLinhas, static_cast<int>(tela.size()));
        EXPECT_EQ(f.priColCaptacao, 2);
        // Monthly forms capture up to column 13. Other forms capture only column 2.
        EXPECT_EQ(f.ultColCaptacao, f.periodicidade == "M" ? 13 : 2);
        // The first line of kind 1 is the first entered line.
        auto primeira = std::find_if(tela.begin(), tela.end(), [](const Linha& l) { return l.captacao[0] == 1; });
        ASSERT_NE(primeira, tela.end());
        // If the first entered line sits at index 2 of the screen load, priLinFoco must be 3.
        EXPECT_EQ(f.priLinFoco, primeira - tela.begin() + 1) << "1-based position of the first entered line";
    }
}
