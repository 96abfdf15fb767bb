// Property of the entry road: random values (valid and hostile) typed into every
// kind of field of a complete declaration (forms 02 and 03, the grid forms, the
// list forms) are either refused at entry with a message, or the declaration
// goes through verification, the writer, the file check and the import into an
// empty folder, and is written again with the same lines after the header; and
// its copy, restored into an empty folder, is copied again byte for byte.
// VELT_CASOS_PROPRIEDADE sets the number of values (scripts/propriedade_entrada.sh
// runs a long round), VELT_SEMENTE_PROPRIEDADE the seed.
#include "apoio_copia.hpp"

#include "../import/apoio_importacao.hpp"
#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "calc/contexto.hpp"
#include "calc/modelo_ficha.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "decfile/confirma_gravacao.hpp"
#include "decfile/destino.hpp"
#include "forms/cadastro_gravacao.hpp"
#include "forms/campos_lista.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/confirmacao_grade.hpp"
#include "forms/fichas_lista.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <tuple>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// Returns `padrao` when the variable is unset or empty; otherwise `atoi`, so a non-numeric value
// such as "abc" gives 0, and a count of 0 makes the main test run no round at all.
int numeroDoAmbiente(const char* nome, int padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? std::atoi(v) : padrao;
}

// Texts that break one rule or another, and plain ones.
const std::vector<std::string> kTextosHostis = {
    "", " ", "A", "AB", "ABC", "AÇÚCAR & CIA (SP)", "José D'Ávila", "São Paulo - Centro", "A\tB", "A\nB",
    "A\r\nB", "\x01", "A\x7f", "\xff\xfe", "A\xC3(", "50%", "A*B", "[X]", "#1", "10 €", "Ñandú", "😀", "123",
    "1234 567", "  ESPAÇOS  ", "a@b.com", "contato@empresa.com.br", "a,b@c",
};
// Amounts in the comma-decimal, dot-thousands form, next to malformed ones: repeated or misplaced
// separators, a sign, an exponent, too many digits, surrounding spaces.
const std::vector<std::string> kQuantias = {
    "", "0", "1", "1,5", "1,99", "1,999", "0,001", "1.234,56", "999.999.999.999,99", "9.999.999.999.999,99",
    "1.000.000.000.000,00", "1.2.3,4", "1,2,3", ".5", "5.", ",", "-1,00", "1.000", "1000000", "12345678901234",
    " 7 ", "1e3", "3.5", "30.000,00", "120.000", "0,01",
};

// Every draw goes through `ate` on one seeded `mt19937`, so a seed replays the same sequence of
// fields and values only while the order of calls stays the same.
class Gerador {
public:
    explicit Gerador(unsigned semente) : rng_(semente) {}
    // Picks in 0..n-1 by remainder; `n` must be above zero, which is why callers wrap computed
    // counts in `std::max(1, ...)`.
    int ate(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool moeda() { return ate(2) == 0; }
    // The vector must not be empty.
    const std::string& de(const std::vector<std::string>& v) { return v[static_cast<size_t>(ate(static_cast<int>(v.size())))]; }
    // `n` decimal digits; `n` of 0 gives an empty string.
    std::string digitos(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + ate(10));
        return s;
    }
    // A text of `tamanho` characters around the limit, accented or not.
    std::string longo(int tamanho) {
        // The length is `tamanho` - 1, `tamanho` or `tamanho` + 1, so values fall just under, at
        // and just over the limit: for 40, 39, 40 or 41 characters; for 0, 0 or 1.
        const int n = std::max(0, tamanho + ate(3) - 1);
        std::string s;
        // About one character in five is "Á", two bytes in UTF-8, so the byte length can exceed
        // the character count.
        for (int i = 0; i < n; ++i) s += ate(5) == 0 ? "Á" : std::string(1, static_cast<char>('A' + ate(26)));
        return s;
    }
    // Half the draws take a listed hostile text; a quarter take letters near the limit, and a
    // quarter digits near the limit.
    std::string texto(int tamanho) {
        switch (ate(4)) {
            case 0: return longo(tamanho);
            case 1: return digitos(std::max(0, tamanho + ate(3) - 1));
            default: return de(kTextosHostis);
        }
    }

private:
    std::mt19937 rng_;
};

// Tallies printed and recorded at the end: each value tried, those refused at entry, each round's
// declaration, those blocked by verification, and those whose rewrite matched.
struct Contagem {
    int valores = 0, recusados = 0;
    int declaracoes = 0, bloqueadas = 0, idaEVolta = 0;
    // A `std::map`, so the summary lists the codes in sorted order.
    std::map<std::string, int> errosVerificacao;  // code -> declarations it blocked
};

// A program folder whose database goes back to a snapshot before each case.
struct Pasta {
    Instalacao inst;
    fs::path retrato;
    // Must run once before `volta`, which copies back from `retrato`. The program is released
    // before its database file is copied and started again afterwards.
    void guarda() {
        inst.p.reset();
        retrato = inst.pasta.caminho() / "retrato.mdb";
        fs::copy_file(inst.pasta.caminho() / "VELT2008.mdb", retrato, fs::copy_options::overwrite_existing);
        inst.reinicia();
    }
    // Besides the database, the written declarations and the copies are removed and the recorded
    // dialog is cleared, so each round starts with no output from the one before.
    void volta() {
        inst.p.reset();
        fs::copy_file(retrato, inst.pasta.caminho() / "VELT2008.mdb", fs::copy_options::overwrite_existing);
        for (const char* d : {"Declaracoes Gravadas", "copias"}) fs::remove_all(inst.pasta.caminho() / d);
        inst.reinicia();
        inst.ui.limpa();
    }
    // Valid only between `reinicia` and the next `reset`; a reference kept across `guarda` or
    // `volta` points at a destroyed program.
    Programa& p() { return *inst.p; }
};

// One value through the road of its field; true when it was accepted. A refusal
// always carries its message.
bool cadastro(Programa& p, std::int64_t chave, Gerador& g, std::string& aceitos) {
    const auto campos = CamposCadastro();
    const CampoCadastro& c = campos[static_cast<size_t>(g.ate(static_cast<int>(campos.size())))];
    // Numeric-key fields get, half the time, a bare digit string of 0 to `tamanho` + 1 digits;
    // every other draw uses `texto`.
    const std::string valor = c.tecla == ClasseTecla::Numerica && g.moeda() ? g.digitos(g.ate(c.tamanho + 2))
                                                                             : g.texto(c.tamanho);
    const ResultadoCampo r = GravaCampoCadastro(*p.banco, p.DeclaracaoAberta, chave, c, valor);
    if (!r.aceito) {
        // A refusal must carry a code or a text, so the person is told why.
        EXPECT_FALSE(r.codigo.empty() && r.texto.empty()) << c.coluna << " [" << valor << "]";
    }
    // Accepted values are collected for the round's trace, so a failing declaration can be rebuilt
    // from its seed and its values.
    if (r.aceito) aceitos += std::string(c.coluna) + "=[" + valor + "] ";
    return r.aceito;
}

bool linha(Programa& p, std::int64_t chave, Gerador& g, std::string& aceitos) {
    // One of the four list forms; each branch below gives a row that is valid on its own, so a
    // refusal points at the single randomized field.
    static const char* fichas[] = {"05", "06", "08", "09"};
    const std::string ficha = fichas[g.ate(4)];
    const DefinicaoLista& def = *DefinicaoDaLista(ficha);
    // a valid row of the form, one field of which gets the random value
    CamposLinha base;
    if (ficha == "05") base = {{"tipo", "0101"}, {"pais", "013"}, {"descricao", "APARTAMENTO"}, {"atual", "150.000,00"}};
    if (ficha == "06") base = {{"cpf", "52998224725"}, {"nome", "MARIA SOUZA"}, {"percentual", "10"}, {"isentos", "1,00"}};
    if (ficha == "08") base = {{"mes", "3"}, {"valor", "1,00"}, {"tipo", "1"}, {"numero", "12345.123456/12-14"}};
    if (ficha == "09")
        base = {{"mes", "6"}, {"valor", "1,00"}, {"motivo", "1"}, {"numero", "2007AB123"}, {"vara", "1A VARA"},
                {"municipio", "SAO PAULO"}, {"uf", "SP"}};
    const auto& campos = CamposDaFicha(ficha);
    // The randomized field. When no column of the definition has its name, `col` stays null and a
    // 4-character text is typed.
    const CampoLista& alvo = campos[static_cast<size_t>(g.ate(static_cast<int>(campos.size())))];
    const ColunaLista* col = nullptr;
    for (const auto& c : def.colunas)
        if (std::string_view(c.nome) == alvo.coluna) col = &c;
    // Amount columns get an entry from `kQuantias`, and the others a text around the column's
    // size.
    base[alvo.nome] = col && col->tipo == TipoColunaLista::Valor ? g.de(kQuantias) : g.texto(col ? col->tamanho : 4);

    // The profile is reloaded before the list is opened, since earlier values in the round may
    // have changed the declaration.
    CarregaPerfil(p.DeclaracaoAberta, *p.banco, chave);
    ListaFicha lista(*p.banco, def, chave);
    lista.carrega();
    CamposLinha row = LinhaInicial(def);
    // Two passes: the first types every field but `Nu_Processo`, the second only `Nu_Processo`, so
    // `TextoDoCampo` receives it with the rest of `row` already filled. Fields without a value in
    // `base` are skipped.
    for (int passo = 0; passo < 2; ++passo)
        for (const auto& c : campos) {
            if ((std::string_view(c.coluna) == "Nu_Processo") != (passo == 1) || !base.contains(c.nome)) continue;
            const CampoDigitado d = TextoDoCampo(def, c.coluna, base[c.nome], row);
            if (!d.texto) return false;  // refused: the command line shows the message or names the field
            row[c.coluna] = *d.texto;
        }
    const auto r = ConfirmaLinha(lista, ContextoDaDeclaracao(p, p.DeclaracaoAberta), row, 0);
    if (r.recusa) {
        // A refused row must say why, by code or by text.
        EXPECT_FALSE(r.recusa->codigo.empty() && r.recusa->texto.empty()) << ficha;
    }
    if (!r.recusa) aceitos += ficha + "." + alvo.nome + "=[" + base[alvo.nome] + "] ";
    return !r.recusa;
}

bool grade(Programa& p, std::int64_t chave, Gerador& g, std::string& aceitos) {
    static const char* fichas[] = {"04A", "07"};
    const std::string ficha = fichas[g.ate(2)];
    CarregaPerfil(p.DeclaracaoAberta, *p.banco, chave);
    ContextoCalculo ctx(p, p.DeclaracaoAberta);
    ModeloFicha m = AbreFicha(ctx, 1, PeriodicidadeDaFicha(*p.dicionario, ficha), ficha, false);
    // Any grid line, and a column from `kPrimeiraColunaValor` to `ultimaColuna`. When
    // `ultimaColuna` is below the first value column, `max` keeps the draw at
    // `kPrimeiraColunaValor`.
    const int linhaGrade = g.ate(m.quantidadeLinhas());
    const int coluna = kPrimeiraColunaValor + g.ate(std::max(1, m.ultimaColuna - kPrimeiraColunaValor + 1));
    std::string texto = g.de(kQuantias);
    if (g.ate(4) == 0) texto = g.digitos(g.ate(6));  // the employee counts of form 07
    const auto r = ConfirmaValorGrade(ctx, m, linhaGrade, coluna, texto, true);
    if (!r.aceita) {
        // Only a code is required here, unlike the other two roads.
        EXPECT_FALSE(r.codigo.empty()) << ficha << " " << linhaGrade << " [" << texto << "]";
    }
    if (r.aceita)
        aceitos += ficha + "(" + std::to_string(m.linha(linhaGrade).nuItem) + "," + std::to_string(coluna) + ")=[" + texto + "] ";
    return r.aceita;
}

// As the person would next: the compensated and suspended amounts of form 04A
// typed as the month's rows of forms 08 and 09 add up.
void acertaLinhas20e21(Programa& p, std::int64_t chave) {
    CarregaPerfil(p.DeclaracaoAberta, *p.banco, chave);
    ContextoCalculo ctx(p, p.DeclaracaoAberta);
    ModeloFicha m = AbreFicha(ctx, 1, PeriodicidadeDaFicha(*p.dicionario, "04A"), "04A", false);
    // Each value column maps to one month: with `Nu_PriMesPeriodo` 1, column
    // `kPrimeiraColunaValor` + 2 sums month 3.
    const int primeiro = p.DeclaracaoAberta.Nu_PriMesPeriodo;
    for (const auto& [item, tabela, coluna] : {std::tuple{20, "COMPENSACOES", "Va_Compensado_Debito"},
                                               std::tuple{21, "EXIGIBILIDADE_SUSPENSA", "Va_Suspenso_Debito"}})
        for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
            // `TOTAL` yields 0.0 for a month with no rows, so items 20 and 21 are set to zero
            // there rather than left as they were. `CAST` compares `In_Mes` as a number.
            const auto soma = p.banco->consulta(std::string("SELECT TOTAL(") + coluna + ") AS s FROM " + tabela +
                                                    " WHERE In_Declaracao = ? AND CAST(In_Mes AS INTEGER) = ?",
                                                chave, primeiro + c - kPrimeiraColunaValor);
            // The outcome is not checked; the verification in `escreve` judges the result.
            ConfirmaValorGrade(ctx, m, m.linhaDoItem(item), c, FormataTotal(MontanteDe(soma.campo(0, "s"))), true);
        }
}

// Drops the header line, so two writings of one declaration are compared only on the lines after
// it; empty input gives an empty vector.
std::vector<std::string> semCabecalho(const std::string& bytes) {
    auto l = linhasDe(bytes);
    if (!l.empty()) l.erase(l.begin());
    return l;
}

// Verified and written; empty when verification blocks the write.
std::string escreve(Programa& p, Interacao& ui, std::int64_t chave, bool& bloqueada, fs::path& arquivo) {
    // `prepara` runs the verification, and `estado().gravar` tells whether the write may go on.
    ConfirmaGravacao cg(p, ui, {chave});
    cg.prepara();
    bloqueada = !cg.estado().gravar;
    if (bloqueada) {
        // A blocked write must come with at least one verification error.
        EXPECT_GT(cg.verificacao().erros, 0) << "bloqueada sem pendência";
        return {};
    }
    // Writes to the drive of the program's own folder.
    const ResultadoGravacao r = cg.grava(UnidadePrograma(p.CaminhoPrograma));
    EXPECT_EQ(r.fim, FimGravacao::Gravada) << "a verificação passou e o gravador recusou";
    arquivo = r.arquivo;
    // Bytes come back only for `Gravada`; otherwise an empty string, with `arquivo` still set to
    // what the writer returned.
    return r.fim == FimGravacao::Gravada ? leBytes(r.arquivo) : std::string();
}

}  // namespace

TEST(PropriedadeEntrada, ValorAceitoVaiAoArquivoEVoltaIgual) {
    // Defaults: 240 values with seed 2008. At six values per declaration, that is 40 rounds.
    const int casos = numeroDoAmbiente("VELT_CASOS_PROPRIEDADE", 240);
    const auto semente = static_cast<unsigned>(numeroDoAmbiente("VELT_SEMENTE_PROPRIEDADE", 2008));
    constexpr int kValoresPorDeclaracao = 6;
    Gerador g(semente);

    // Values are typed in `origem`. `recuperacao` receives the copy and `importacao` the written
    // file, both starting from the snapshot of their fresh, empty database.
    Pasta origem, importacao, recuperacao;
    const std::int64_t chave = declaracaoDigitada(origem.p(), origem.inst.ui);
    // the fixture's compensations and suspensions exceed its Simples once form 04A carries them
    for (const char* t : {"COMPENSACOES", "EXIGIBILIDADE_SUSPENSA"})
        origem.p().banco->executa(std::string("DELETE FROM ") + t + " WHERE In_Declaracao = ?", chave);
    // The snapshot is taken after the deletions, so every round starts without those rows.
    origem.guarda();
    importacao.guarda();
    recuperacao.guarda();

    Contagem n;
    // `HasFatalFailure` also ends the loop when a fatal failure rose inside a called helper, where
    // an `ASSERT` returns only from that helper.
    while (n.valores < casos && !HasFatalFailure()) {
        origem.volta();
        Programa& p = origem.p();
        CarregaPerfil(p.DeclaracaoAberta, *p.banco, chave);
        std::string aceitos;
        // The count also bounds the inner loop, so the last round may get fewer than six values.
        for (int v = 0; v < kValoresPorDeclaracao && n.valores < casos; ++v, ++n.valores) {
            bool aceito = false;
            // Each road, a third of the time: a form 02/03 field, a list row, a grid cell.
            switch (g.ate(3)) {
                case 0: aceito = cadastro(p, chave, g, aceitos); break;
                case 1: aceito = linha(p, chave, g, aceitos); break;
                default: aceito = grade(p, chave, g, aceitos); break;
            }
            n.recusados += !aceito;
        }
        acertaLinhas20e21(p, chave);
        ++n.declaracoes;
        SCOPED_TRACE("declaração " + std::to_string(n.declaracoes) + ", semente " + std::to_string(semente) +
                     ", valores aceitos: " + aceitos);

        // copy -> restore into an empty folder -> copy: byte for byte
        const auto c1 = GravaCopias(p, origem.inst.ui, {origem.inst.pasta.caminho() / "copias", "C:", {}}, {chave});
        // The copy is made before the verification, so rounds that verification blocks still check
        // the copy.
        ASSERT_EQ(c1.feitas, 1) << "a cópia falhou";
        // The restore folder goes back to its empty database but lists the copy written in
        // `origem`.
        recuperacao.volta();
        const auto listadas =
            ListaCopias(*recuperacao.p().banco, *recuperacao.p().mensagens, origem.inst.pasta.caminho() / "copias");
        ASSERT_EQ(listadas.size(), 1u);
        ASSERT_EQ(RecuperaCopias(recuperacao.p(), recuperacao.inst.ui, listadas).feitas, 1) << "a recuperação falhou";
        // The restored declaration may get a key other than `chave`, so it is read back from the
        // one row.
        const auto nova = recuperacao.p().banco->consulta("SELECT In_Declaracao FROM DECLARACAO");
        ASSERT_EQ(nova.tamanho(), 1u);
        const auto c2 = GravaCopias(recuperacao.p(), recuperacao.inst.ui,
                                    {recuperacao.inst.pasta.caminho() / "copias", "C:", {}},
                                    {inteiroDe(nova.campo(0, "In_Declaracao"))});
        ASSERT_EQ(c2.feitas, 1) << "a cópia da declaração recuperada falhou";
        EXPECT_EQ(leBytes(c2.arquivos[0]), leBytes(c1.arquivos[0]));

        // verify -> write -> check -> import into an empty folder -> write again
        bool bloqueada = false;
        fs::path arquivo;
        const std::string a = escreve(p, origem.inst.ui, chave, bloqueada, arquivo);
        if (bloqueada) {
            ++n.bloqueadas;
            // Each distinct `Nu_Mensagem` is counted once per blocked declaration, among the
            // pending errors whose `In_Mensagem` is 2 or 3. `continue` skips the file check and
            // the import.
            const auto erros = p.banco->consulta(
                "SELECT DISTINCT Nu_Mensagem FROM ERRO_PENDENCIA WHERE In_Mensagem IN (?, ?)", std::string("2"), std::string("3"));
            for (size_t i = 0; i < erros.tamanho(); ++i) ++n.errosVerificacao[erros.texto(i, "Nu_Mensagem")];
            continue;
        }
        ASSERT_FALSE(a.empty());
        const ValidacaoArquivo valida = ExaminaArquivoDeclaracao(arquivo, p.AnoExercicio);
        EXPECT_TRUE(valida.valido) << valida.motivo;
        importacao.volta();
        const auto r = LerDisquete(importacao.p(), importacao.inst.ui, arquivo.string());
        ASSERT_TRUE(r.importada) << "a importação falhou";
        EXPECT_EQ(linhasErro(importacao.p()), std::vector<std::string>()) << "registros perdidos na importação";
        bool bloqueadaB = false;
        fs::path arquivoB;
        // Written again from the key the import created in the empty folder.
        const std::string b = escreve(importacao.p(), importacao.inst.ui, r.chave, bloqueadaB, arquivoB);
        EXPECT_FALSE(bloqueadaB) << "a declaração importada não pôde ser gravada";
        EXPECT_EQ(semCabecalho(b), semCabecalho(a));
        n.idaEVolta += semCabecalho(b) == semCabecalho(a);
    }
    std::cout << "[ propriedade ] semente " << semente << ": " << n.valores << " valores, " << n.recusados
              << " recusados na entrada; " << n.declaracoes << " declarações, " << n.bloqueadas
              << " com erros da verificação, " << n.idaEVolta << " gravadas, importadas e regravadas iguais\n";
    std::cout << "[ propriedade ] erros da verificação:";
    for (const auto& [codigo, vezes] : n.errosVerificacao) std::cout << " " << codigo << "×" << vezes;
    std::cout << "\n";
    // Stored as test properties in gtest's report, besides the printed summary.
    RecordProperty("valores", n.valores);
    RecordProperty("recusados", n.recusados);
    RecordProperty("idaEVolta", n.idaEVolta);
}

// Found by the long run (seed 7): a rate typed over with 0 (form 04A, line 08)
// is delivered as 0, and the import must keep it, not recompute it.
TEST(PropriedadeEntrada, TaxaDigitadaSobreACalculadaVoltaDoArquivo) {
    Pasta origem, importacao;
    Programa& p = origem.p();
    const std::int64_t chave = declaracaoDigitada(p, origem.inst.ui);
    for (const char* t : {"COMPENSACOES", "EXIGIBILIDADE_SUSPENSA"})
        p.banco->executa(std::string("DELETE FROM ") + t + " WHERE In_Declaracao = ?", chave);
    CarregaPerfil(p.DeclaracaoAberta, *p.banco, chave);
    {
        ContextoCalculo ctx(p, p.DeclaracaoAberta);
        ModeloFicha m = AbreFicha(ctx, 1, PeriodicidadeDaFicha(*p.dicionario, "04A"), "04A", false);
        const auto r = ConfirmaValorGrade(ctx, m, m.linhaDoItem(8), kPrimeiraColunaValor, "0", true);
        ASSERT_TRUE(r.aceita) << r.codigo;
    }
    acertaLinhas20e21(p, chave);
    bool bloqueada = false;
    fs::path arquivo;
    const std::string a = escreve(p, origem.inst.ui, chave, bloqueada, arquivo);
    ASSERT_FALSE(bloqueada);
    // No `volta`: the import folder is still new, so its database is empty.
    const auto r = LerDisquete(importacao.p(), importacao.inst.ui, arquivo.string());
    ASSERT_TRUE(r.importada);
    bool bloqueadaB = false;
    fs::path arquivoB;
    const std::string b = escreve(importacao.p(), importacao.inst.ui, r.chave, bloqueadaB, arquivoB);
    ASSERT_FALSE(bloqueadaB);
    // The rate must come back as 0, so both writings match after the header.
    EXPECT_EQ(semCabecalho(b), semCabecalho(a));
}
