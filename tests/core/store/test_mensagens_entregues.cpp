// The delivered message table: every code the program shows or records has a
// text and a class, its placeholders match what the callers pass, and the line
// references suit the way verification locates its items.
#include "store/codigos_mensagem.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Mensagem {
    std::string texto;
    std::string classe;
    int linha = 0;
};

SQLite::Database abreBanco() {
    return SQLite::Database(VELT_PRISTINO_DIR "/VELT2008.mdb", SQLite::OPEN_READONLY);
}

std::map<std::string, Mensagem> carregaMensagens() {
    auto db = abreBanco();
    std::map<std::string, Mensagem> r;
    SQLite::Statement q(db, "SELECT CO_MENSAGEM, No_Mensagem, In_Mensagem, IN_LINHA FROM CB_MENSAGENS");
    while (q.executeStep()) {
        r[q.getColumn(0).getString()] = {q.getColumn(1).getString(), q.getColumn(2).getString(),
                                         q.getColumn(3).getInt()};
    }
    return r;
}

const std::map<std::string, Mensagem>& mensagens() {
    static const auto m = carregaMensagens();
    return m;
}

// Placeholders "#1".."#9" of a text; a "##" line break is not one.
std::set<std::string> marcadores(const std::string& texto) {
    std::set<std::string> r;
    for (std::size_t i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != '#') continue;
        if (texto[i + 1] == '#') { ++i; continue; }
        if (texto[i + 1] >= '1' && texto[i + 1] <= '9') r.insert(texto.substr(i, 2));
    }
    return r;
}

// Codes whose callers fill placeholders, and the placeholders they fill.
const std::map<std::string, std::set<std::string>> kArgumentos = {
    {"000090", {"#1"}},             // fiscal year
    {"000095", {"#1", "#2"}},       // first and last month of the period
    {"000140", {"#1"}},             // "na pasta " + folder
    {"000440", {"#1"}},             // the person of form 03
    {"000450", {"#1"}},             // same
    {"000460", {"#1"}},             // same
    {"000480", {"#1"}},             // same
    {"001050", {"#1"}},             // " ( R$ 720.000,00 )"
    {"001060", {"#1"}},             // same
    {"001090", {"#1"}},             // month name
    {"001095", {"#1"}},             // month name
    {"020160", {"#1", "#2", "#3"}}, // CNPJ, "Normal", "Original"/"Retificadora"
    {"020174", {"#1"}},             // "na pasta " + folder
    {"020175", {"#1"}},             // "na pasta"
    {"101170", {"#1"}},             // folder + "."
    {"101220", {"#1"}},             // declaration description
    {"101230", {"#1"}},             // drive letter
    {"101330", {"#1"}},             // declaration description
    {"900010", {"#1"}},             // declaration description
    {"990080", {"#1"}},             // item number, when shown by the grid
    {"170120", {"#1", "#2"}},       // field caption, its characters
    {"170125", {"#1", "#2"}},       // field caption, the character
    {"900008", {"#1"}},             // records left out
};

// Codes recorded as pending items; their stored text is not expanded, so a "##"
// line break would reach the list and the report as it is.
const std::vector<std::string> kPendencias = {
    "000010", "000020", "000030", "000040", "000050", "000060", "000070", "000160", "000170", "000180",
    "000190", "000200", "000210", "000245", "000250", "000260", "000270", "000280", "000281", "000290", "000300",
    "000310", "000320", "000330", "000340", "000350", "000360", "000370", "000380", "000390", "000400",
    "000410", "000420", "000430", "000440", "000445", "000450", "000455", "000460", "000465", "000480",
    "000485", "000490", "000500", "000510", "000520", "000530", "000540", "000590", "000630", "000660",
    "000670", "000680", "000910", "000915", "000920", "000925", "000930", "000940", "000950", "000990",
    "001000", "001010", "001020", "001030", "001040", "001050", "001060", "001090", "001095", "001100",
    "001110", "001120", "001130", "001140", "001150", "001170", "001175", "001180", "001190", "001200",
    "001210", "001220", "001230", "001240", "001250", "001280", "001300", "001310", "001320", "001330",
    "001340", "001350", "001360", "001370", "001390", "001400", "001410", "001420", "001430", "001440",
    "001450", "001460", "001470", "001480", "001510", "001520", "001580", "001590", "001600", "001610",
    "001620", "001630", "001640", "001650", "001660", "020300", "020500", "020600", "990080",
    "170100", "170105", "170120", "170125",
};

// Pending items whose rule passes the line (row number of forms 05, 06, 08 and 09,
// item number of the range check). A non-zero IN_LINHA would replace that line in
// the item's location text.
const std::vector<std::string> kLinhaDadaPelaRegra = {
    "001170", "001175", "001180", "001190", "001200", "001210",                               // 05
    "000485", "000490", "000445", "000455", "000465", "001240", "001250",                     // 06
    "001300", "001310", "001350", "001360", "001420", "001320", "001330", "001410", "001340", // 08
    "001430", "001440", "001510", "001450", "001520", "001460", "001370", "001390", "000281", // 09
    "001400", "000270", "990080",
    "170100", "170105", "170120", "170125",  // any field of a list row
};

// Codes reported on one grid form only, with the line they point at.
const std::map<std::string, std::pair<std::string, int>> kLinhaDaFicha = {
    {"000990", {"04A", 20}}, {"001000", {"04A", 20}}, {"001010", {"04A", 20}},
    {"001020", {"04A", 21}}, {"001030", {"04A", 21}}, {"001040", {"04A", 21}},
    {"001090", {"04A", 19}}, {"001640", {"04A", 5}},  {"001095", {"04B", 37}},
    {"001100", {"04B", 38}}, {"001110", {"04B", 38}}, {"001120", {"04B", 38}},
    {"001130", {"04B", 39}}, {"001140", {"04B", 39}}, {"001150", {"04B", 39}},
    {"001580", {"04B", 1}},  {"001590", {"04B", 2}},  {"001600", {"04B", 5}},
    {"001610", {"04B", 13}}, {"001620", {"04B", 21}}, {"001630", {"04B", 29}},
    {"001650", {"04B", 4}},
};

TEST(MensagensEntregues, TodoCodigoUsadoTemTextoEClasse) {
    const auto& m = mensagens();
    // The program names its messages by the constants generated from the table.
    for (const auto& [nome, codigo] : velt::msg::kTodas) {
        SCOPED_TRACE(nome);
        auto it = m.find(std::string(codigo));
        ASSERT_NE(it, m.end()) << "missing message";
        EXPECT_TRUE(it->second.classe == "2" || it->second.classe == "4") << it->second.classe;
        EXPECT_FALSE(it->second.texto.empty());
        EXPECT_EQ(it->second.texto.find_first_of("\r\n"), std::string::npos) << "line breaks are written ##";
    }
    EXPECT_EQ(velt::msg::kTodas.size(), 239u);
    EXPECT_EQ(m.size(), velt::msg::kTodas.size()) << "a delivered message without a name, or a name without one";
}

TEST(MensagensEntregues, UmTextoPorUso) {
    // The sign question asks only that; the findings that once shared its codes
    // say only theirs; the court's municipality is not the company's address.
    const auto& m = mensagens();
    for (const char* pergunta : {"001411", "001581"}) {
        const std::string& t = m.at(pergunta).texto;
        EXPECT_EQ(t.find("valor negativo?"), t.size() - 15) << pergunta;
        EXPECT_EQ(t.find("DComp"), std::string::npos) << pergunta;
        EXPECT_EQ(t.find("Ficha"), std::string::npos) << pergunta;
    }
    for (const char* achado : {"001410", "001580", "000280", "000281"})
        EXPECT_EQ(m.at(achado).texto.find_first_of("?"), std::string::npos) << achado;
    EXPECT_EQ(m.at("000281").texto.find("pessoa jurídica"), std::string::npos);
    EXPECT_NE(m.at("000281").texto.find("processo judicial"), std::string::npos);
}

TEST(MensagensEntregues, MarcadoresCorrespondemAosArgumentosDosChamadores) {
    for (const auto& [codigo, msg] : mensagens()) {
        SCOPED_TRACE(codigo);
        auto it = kArgumentos.find(codigo);
        const std::set<std::string> esperados = it == kArgumentos.end() ? std::set<std::string>{} : it->second;
        EXPECT_EQ(marcadores(msg.texto), esperados);
    }
}

TEST(MensagensEntregues, MarcadorNaoColaEmQuebraDeLinha) {
    // "##1" would be read as "#" followed by argument 1.
    const std::regex colado("##[1-9]");
    for (const auto& [codigo, msg] : mensagens())
        EXPECT_FALSE(std::regex_search(msg.texto, colado)) << codigo;
}

TEST(MensagensEntregues, PendenciasSemQuebraDeLinha) {
    const auto& m = mensagens();
    EXPECT_EQ(kPendencias.size(), 124u);
    for (const auto& codigo : kPendencias) {
        auto it = m.find(codigo);
        ASSERT_NE(it, m.end()) << codigo;
        EXPECT_EQ(it->second.texto.find("##"), std::string::npos) << codigo;
    }
}

TEST(MensagensEntregues, ReferenciaDeLinhaDasPendencias) {
    const auto& m = mensagens();
    for (const auto& codigo : kLinhaDadaPelaRegra) EXPECT_EQ(m.at(codigo).linha, 0) << codigo;

    auto db = abreBanco();
    SQLite::Statement q(db, "SELECT COUNT(*) FROM DIC_LINHAS WHERE Nu_Ficha = ? AND Nu_Item = ? "
                            "AND Nu_Ordem_Layout = '00'");
    for (const auto& [codigo, alvo] : kLinhaDaFicha) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(m.at(codigo).linha, alvo.second);
        q.reset();
        q.bind(1, alvo.first);
        q.bind(2, alvo.second);
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), 1) << "form " << alvo.first << " has no line " << alvo.second;
    }

    // Every other code points at no line: its items are located by the rule's
    // sequence text or not at all.
    for (const auto& [codigo, msg] : m) {
        if (kLinhaDaFicha.count(codigo)) continue;
        EXPECT_EQ(msg.linha, 0) << codigo;
    }
}

TEST(MensagensEntregues, CodigosDoDialogoDeErro) {
    const auto& m = mensagens();
    // 990000 + error number, as the error dialog computes them.
    for (int erro : {52, 55, 57, 61, 64, 68, 70, 71, 75, 482, 1000, 3163}) {
        const std::string codigo = std::to_string(990000 + erro);
        auto it = m.find(codigo);
        ASSERT_NE(it, m.end()) << codigo;
        EXPECT_EQ(it->second.classe, "2") << codigo;
    }
    // Fixed codes of the error dialog and of the backup and restore error table.
    for (const char* codigo : {"991070", "999993", "990053", "999962", "101230"}) {
        ASSERT_TRUE(m.count(codigo)) << codigo;
        EXPECT_EQ(m.at(codigo).classe, "2") << codigo;
    }
}

}  // namespace
