/*
 * Exercises the program's start-up, through iniciaEm and IniciaPrograma, against scripted dialogs
 * that record every message shown and a test environment whose fonts, screen width, network flag,
 * read-only flag and regional items can be set. Each failure case expects messages followed by a
 * thrown FimDoPrograma. Folder set-up copies pristine files into a new folder, guarded by a lock
 * file and a `.preparando` mark, so an interrupted or concurrent set-up is completed later rather
 * than left half done. DefineGanchoTransicao installs a hook called at each named step; tests use
 * it to throw, sleep or exit at a chosen step, often inside a forked child, and must reset it
 * before later starts run. Other cases check the database checks: version, damage, compaction
 * leftovers and municipality corrections.
 */
#include "apoio_testes.hpp"

#include "base/transicoes.hpp"
#include "shell/inicializacao.hpp"
#include "base/fim_programa.hpp"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace velt;
using namespace velt::teste;

namespace {

// True when `parte` occurs anywhere in `texto`; most message checks match a fragment rather than
// the whole text.
bool contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// Runs the start-up expecting it to end the program; returns the texts shown.
std::vector<std::string> falhaInicio(const PastaTemporaria& pasta, AmbienteSistema& amb) {
    InteracaoRoteirizada ui;
    // If start-up returns normally the expectation fails, but the texts are still returned so the
    // caller's checks run.
    EXPECT_THROW(iniciaEm(pasta, ui, amb), FimDoPrograma);
    return ui.textos();
}

// Start-up on a fresh folder prepared by `prepara`: one message, then the end.
std::string unicaFalha(const std::function<void(PastaTemporaria&, AmbienteTeste&)>& prepara) {
    PastaTemporaria pasta;
    AmbienteTeste amb;
    prepara(pasta, amb);
    auto t = falhaInicio(pasta, amb);
    EXPECT_EQ(t.size(), 1u);
    // The guard avoids indexing an empty vector after the size expectation has already failed.
    return t.empty() ? std::string() : t[0];
}

}  // namespace

// A default PastaTemporaria already holds the program files, so a normal start shows no message at
// all.
TEST(Inicializacao, PastaNovaAbreComAnosEVazia) {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    EXPECT_TRUE(ui.exibidas().empty());
    EXPECT_EQ(p->AnoCalendario, "2007");
    EXPECT_EQ(p->AnoExercicio, "2008");
    EXPECT_EQ(p->declaracoesLiquidadas, 0);
    EXPECT_TRUE(fs::is_directory(pasta.caminho() / "Declaracoes Gravadas"));
    // Month names wrap around: index 0 gives December and 13 gives January, as well as 3 giving
    // March.
    EXPECT_EQ(p->nomeMes(0), "Dezembro");
    EXPECT_EQ(p->nomeMes(3), "Março");
    EXPECT_EQ(p->nomeMes(13), "Janeiro");
    EXPECT_EQ(p->NomeMeses[2], "Fevereiro");
    EXPECT_EQ(p->TabelasDeclaracao.at(8), "DADOS_SIMPLES");
    EXPECT_FALSE(p->dicionario->aFichas().empty());
}

TEST(Inicializacao, PastaCriadaDosArquivosPristinos) {
    // A `false` base is used where the test creates program folders inside it itself, rather than
    // starting in the base directly.
    PastaTemporaria base(false);
    const fs::path nova = base.caminho() / "programa";
    // PreparaPastaPrograma returns true only when it set the folder up; the second call on the now
    // complete folder returns false.
    ASSERT_TRUE(PreparaPastaPrograma(nova, pastaPristina()));
    EXPECT_TRUE(fs::exists(nova / "VELT2008.mdb"));
    EXPECT_TRUE(fs::exists(nova / "VELT2008.mdw"));
    EXPECT_FALSE(PreparaPastaPrograma(nova, pastaPristina()));  // existing folders are left alone

    const fs::path vazia = base.caminho() / "vazia";  // an empty folder is set up as a new one
    fs::create_directories(vazia);
    ASSERT_TRUE(PreparaPastaPrograma(vazia, pastaPristina()));
    EXPECT_TRUE(fs::exists(vazia / "VELT2008.html"));
    InteracaoRoteirizada ui;
    AmbienteTeste amb;
    OpcoesInicio o;
    o.pasta = base.caminho() / "outra-vazia";
    o.pastaPristina = pastaPristina();
    fs::create_directories(*o.pasta);
    // IniciaPrograma on an empty folder with a pristine path sets it up as part of the start, with
    // no message.
    EXPECT_NO_THROW(IniciaPrograma(o, ui, amb));
    EXPECT_TRUE(ui.exibidas().empty());
}

TEST(Inicializacao, DiscoCheioAoCriarAPastaNaoDeixaMeiaPasta) {
    PastaTemporaria base(false);
    OpcoesInicio o;
    o.pasta = base.caminho() / "programa";
    o.pastaPristina = pastaPristina();
    AmbienteTeste amb;
    // Simulates a full disk at the step that copies the workgroup file, after the set-up has
    // begun.
    DefineGanchoTransicao([](const std::string& e) {
        if (e == "pasta preparando VELT2008.mdw")
            throw fs::filesystem_error("copy", std::error_code(ENOSPC, std::generic_category()));
    });
    InteracaoRoteirizada ui;
    EXPECT_THROW(IniciaPrograma(o, ui, amb), FimDoPrograma);
    // The hook is global, so it is cleared before the retry below, which would otherwise fail the
    // same way.
    DefineGanchoTransicao({});
    ASSERT_EQ(ui.textos().size(), 1u);
    EXPECT_EQ(ui.textos()[0], "Não foi possível preparar a pasta do programa " + o.pasta->string() +
                                  ".\nDisco cheio. Libere espaço na unidade ou use outro disco e tente novamente.");
    // the folder holds its lock and whole files only: no database, no temporary file
    EXPECT_FALSE(fs::exists(*o.pasta / "VELT2008.mdb"));
    for (const auto& e : fs::directory_iterator(*o.pasta))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    // The base holds exactly one entry, the program folder, so no sibling temporary folder is left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(base.caminho()), fs::directory_iterator()), 1);
    // with space again the next start sets the folder up
    InteracaoRoteirizada ui2;
    // The same options on the same folder now complete the set-up left by the failed attempt.
    auto p = IniciaPrograma(o, ui2, amb);
    EXPECT_TRUE(ui2.exibidas().empty());
    EXPECT_EQ(p->AnoCalendario, "2007");
}

// Two first starts at once on a new folder: the second meets the first's lock
// (or starts after it), and the folder ends complete.
TEST(Inicializacao, DuasPrimeirasPartidasNaMesmaPastaNova) {
    PastaTemporaria base(false);
    OpcoesInicio o;
    o.pasta = base.caminho() / "programa";
    o.pastaPristina = pastaPristina();
    // The first stops before its last step of the set-up, the second during its first.
    const auto partida = [&](const char* paraEm, int atrasoMs) {
        const pid_t filho = fork();
        if (filho != 0) return filho;
        usleep(static_cast<useconds_t>(atrasoMs) * 1000);
        DefineGanchoTransicao([paraEm](const std::string& e) {
            if (e == paraEm) usleep(600 * 1000);
        });
        try {
            InteracaoRoteirizada ui;
            AmbienteTeste amb;
            IniciaPrograma(o, ui, amb);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    };
    // The first start pauses at the html step, its late one, while the second begins 200 ms later
    // and pauses at the workgroup step, so the second arrives while the first still holds the
    // lock.
    const pid_t a = partida("pasta preparando VELT2008.html", 0);
    const pid_t b = partida("pasta preparando VELT2008.mdw", 200);
    int estado = 0;
    waitpid(a, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "a primeira partida não chegou ao fim";
    // The second child's status is not checked: it may meet the lock and end, or run after the
    // first has finished.
    waitpid(b, &estado, 0);
    InteracaoRoteirizada ui;
    AmbienteTeste amb;
    // A start in the parent after both children must find a complete folder and show nothing.
    auto p = IniciaPrograma(o, ui, amb);
    EXPECT_TRUE(ui.exibidas().empty()) << (ui.textos().empty() ? "" : ui.textos()[0]);
    for (const char* nome : {"VELT2008.mdb", "VELT2008.mdw", "VELT2008.html"}) EXPECT_TRUE(fs::exists(*o.pasta / nome));
}

// A set-up that did not end (its lock, its mark, some of its files, a temporary
// copy) is completed at the next start, as is a folder holding only the lock; a
// folder with other files is left alone.
TEST(Inicializacao, PastaPorFazerCompletadaNaPartida) {
    PastaTemporaria base(false);
    const fs::path soTrava = base.caminho() / "so-trava";
    fs::create_directories(soTrava);
    std::ofstream(soTrava / "VELT2008.lock").put('\0');
    // A folder holding only the lock file counts as an unfinished set-up and is prepared.
    EXPECT_TRUE(PreparaPastaPrograma(soTrava, pastaPristina()));
    EXPECT_TRUE(fs::exists(soTrava / "VELT2008.html"));

    const fs::path pasta = base.caminho() / "programa";
    fs::create_directories(pasta);
    // Builds an interrupted set-up: the lock, the mark, one copied file and a partial temporary
    // copy of the database.
    std::ofstream(pasta / "VELT2008.lock").put('\0');
    std::ofstream(pasta / "VELT2008.preparando").put('\0');
    fs::copy_file(pastaPristina() / "VELT2008.mdw", pasta / "VELT2008.mdw");
    std::ofstream(pasta / "VELT2008.mdb.tmp") << "cópia interrompida";
    InteracaoRoteirizada ui;
    AmbienteTeste amb;
    OpcoesInicio o;
    o.pasta = pasta;
    o.pastaPristina = pastaPristina();
    auto p = IniciaPrograma(o, ui, amb);
    EXPECT_TRUE(ui.exibidas().empty()) << (ui.textos().empty() ? "" : ui.textos()[0]);
    EXPECT_EQ(p->AnoCalendario, "2007");
    // Completion removes the temporary copy and the mark.
    EXPECT_FALSE(fs::exists(pasta / "VELT2008.mdb.tmp"));
    EXPECT_FALSE(fs::exists(pasta / "VELT2008.preparando"));
    // The instance is ended before the last part.
    p.reset();

    const fs::path alheia = base.caminho() / "alheia";
    fs::create_directories(alheia);
    std::ofstream(alheia / "notas.txt") << "do usuário";
    // A folder with a file the set-up did not create is refused and left unchanged.
    EXPECT_FALSE(PreparaPastaPrograma(alheia, pastaPristina()));
    EXPECT_FALSE(fs::exists(alheia / "VELT2008.mdb"));
}

// The folder given with the separator that completion adds is the same folder.
TEST(Inicializacao, PastaComBarraFinal) {
    PastaTemporaria base(false);
    OpcoesInicio o;
    o.pasta = base.caminho().string() + "/programa/";
    o.pastaPristina = pastaPristina();
    // The trailing separator is dropped, so both spellings resolve to the same path.
    EXPECT_EQ(ResolvePastaPrograma(o), base.caminho() / "programa");
    InteracaoRoteirizada ui;
    AmbienteTeste amb;
    auto p = IniciaPrograma(o, ui, amb);
    EXPECT_TRUE(ui.exibidas().empty()) << (ui.textos().empty() ? "" : ui.textos()[0]);
    EXPECT_TRUE(fs::exists(base.caminho() / "programa" / "VELT2008.mdb"));
}

TEST(Inicializacao, PastaSomenteLeituraPulaACompactacaoSoAoLer) {
    PastaTemporaria pasta;
    AmbienteTeste amb;
    amb.somenteLeitura = true;
    OpcoesInicio o;
    o.pasta = pasta.caminho();
    o.pastaPristina = pastaPristina();
    o.soLeitura = true;
    // Leftover of a compaction; in read-only mode it must survive, which shows nothing was
    // written.
    std::ofstream(pasta.arquivo("NwVELT2008.mdb")) << "sobra";  // untouched: nothing is written
    InteracaoRoteirizada ui;
    auto p = IniciaPrograma(o, ui, amb);
    ASSERT_EQ(ui.textos().size(), 1u);
    EXPECT_TRUE(contem(ui.textos()[0], "está protegida contra gravação: o banco de dados não foi compactado."));
    EXPECT_TRUE(fs::exists(pasta.caminho() / "NwVELT2008.mdb"));
    EXPECT_EQ(p->AnoCalendario, "2007");
    p.reset();
    // a run that writes compacts as always
    o.soLeitura = false;
    InteracaoRoteirizada ui2;
    p = IniciaPrograma(o, ui2, amb);
    EXPECT_TRUE(ui2.exibidas().empty());
    EXPECT_FALSE(fs::exists(pasta.caminho() / "NwVELT2008.mdb"));
}

TEST(Inicializacao, ConfiguracoesRegionais) {
    struct Caso {
        const char* nome;
        std::function<void(ItensRegionais&)> muda;
        // Each expected message names the settings tab to fix, in the order Moeda, Número, Data.
        std::vector<const char*> guias;  // messages in order
    };
    const std::vector<Caso> casos{
        {"corretas", [](ItensRegionais&) {}, {}},
        {"agrupamento 3;2;0 aceito", [](ItensRegionais& i) { i.moedaAgrupamento = "3;2;0"; }, {}},
        {"data dd/MM/yyyy aceita", [](ItensRegionais& i) { i.formatoData = "dd/MM/yyyy"; }, {}},
        {"agrupamento de moeda 2", [](ItensRegionais& i) { i.moedaAgrupamento = "2"; }, {"guia Moeda"}},
        {"data d/M/yyyy", [](ItensRegionais& i) { i.formatoData = "d/M/yyyy"; }, {"guia Data"}},
        {"número com 3 decimais", [](ItensRegionais& i) { i.digitos = "3"; }, {"guia Número"}},
        {"moeda e data", [](ItensRegionais& i) { i.moedaDecimal = "."; i.separadorData = "-"; },
         {"guia Moeda", "guia Data"}},
        {"local C", [](ItensRegionais& i) { i = ItensRegionais{}; }, {"guia Moeda", "guia Número", "guia Data"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from correct Brazilian items and changes only what the case names.
        ItensRegionais itens = AmbienteTeste::itensBrasileiros();
        c.muda(itens);
        InteracaoRoteirizada ui;
        // VerificaRegionais returns true exactly when it showed no message.
        EXPECT_EQ(VerificaRegionais(itens, ui), c.guias.empty());
        ASSERT_EQ(ui.exibidas().size(), c.guias.size());
        for (size_t k = 0; k < c.guias.size(); ++k) EXPECT_TRUE(contem(ui.textos()[k], c.guias[k]));
    }
}

TEST(Inicializacao, RegionaisErradasEncerramDepoisDasMensagens) {
    PastaTemporaria pasta;
    AmbienteTeste amb;
    amb.itens.moedaMilhar = " ";
    amb.itens.formatoData = "yyyy-MM-dd";
    // Both regional messages are shown before the program ends, rather than stopping at the first
    // error.
    auto textos = falhaInicio(pasta, amb);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_TRUE(contem(textos[0], "guia Moeda"));
    EXPECT_TRUE(contem(textos[1], "guia Data"));
}

TEST(Inicializacao, FontesEAjuda) {
    EXPECT_TRUE(contem(unicaFalha([](auto&, auto& amb) { amb.fonteAusente = "Arial"; }),
                       "instale a fonte 'Arial'"));
    EXPECT_TRUE(contem(unicaFalha([](auto&, auto& amb) { amb.fonteAusente = "MS Sans Serif"; }),
                       "instale a fonte 'MS Sans Serif'"));
    // Removing the help file from a prepared folder is reported as a corrupted installation.
    EXPECT_TRUE(contem(unicaFalha([](auto& pasta, auto&) { fs::remove(pasta.caminho() / "VELT2008.html"); }),
                       "VELT2008.html não encontrado. Sistema corrompido.\nReinstale o Programa VELT 2008"));
}

TEST(Inicializacao, TelaEstreitaSoAconselha) {
    PastaTemporaria pasta;
    AmbienteTeste amb;
    amb.largura = 640;
    InteracaoRoteirizada ui;
    // A 640-pixel width only advises: one message, and the start still returns a program.
    auto p = iniciaEm(pasta, ui, amb);
    ASSERT_EQ(ui.exibidas().size(), 1u);
    EXPECT_TRUE(contem(ui.textos()[0], "Resolução de 800 x 600 pixels"));
    EXPECT_EQ(p->AnoCalendario, "2007");
}

TEST(Inicializacao, PastaDeRedeRecusada) {
    EXPECT_TRUE(contem(unicaFalha([](auto&, auto& amb) { amb.rede = true; }),
                       "não pode ser executado a partir do diretório"));
}

TEST(Inicializacao, UmaInstanciaPorPasta) {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui1;
    auto primeira = iniciaEm(pasta, ui1);
    InteracaoRoteirizada ui2;
    // While the first instance lives, a second start on the same folder shows one message and
    // ends.
    EXPECT_THROW(iniciaEm(pasta, ui2), FimDoPrograma);
    ASSERT_EQ(ui2.exibidas().size(), 1u);
    EXPECT_EQ(ui2.exibidas()[0].texto, "Já existe uma seção aberta para o aplicativo. ");
    EXPECT_EQ(ui2.exibidas()[0].titulo, "VELT 2008 Pessoa Jurídica - Declarações Simplificadas.");
    // Destroying the first instance releases the folder, so the third start succeeds.
    primeira.reset();
    InteracaoRoteirizada ui3;
    EXPECT_NO_THROW(iniciaEm(pasta, ui3));
}

TEST(Inicializacao, GrupoDeTrabalho) {
    std::string mdw;
    const std::string texto = unicaFalha([&](auto& pasta, auto&) {
        mdw = pasta.arquivo("VELT2008.mdw");
        fs::remove(mdw);
    });
    EXPECT_EQ(texto, "Arquivo " + mdw + " não encontrado.\nReinstale o Programa VELT2008.");
    EXPECT_EQ(unicaFalha([](auto& pasta, auto&) {
                  // A workgroup file created with other credentials exists but cannot open the
                  // database, which gives a different message than a missing one.
                  CriaArquivoGrupoTrabalho(pasta.arquivo("VELT2008.mdw"), {"OUTROUSU", "OUTRASENHA"});
              }),
              "Banco VELT2008 não encontrado ou corrompido.\nImpossível abrir Base.");
}

TEST(Inicializacao, VersaoDoBanco) {
    // Both a wrong version value and a missing HEADER table yield the same version message.
    for (const std::string comando : {"UPDATE HEADER SET Versao = 'VELT2008099'", "DROP TABLE HEADER"}) {
        SCOPED_TRACE(comando);
        EXPECT_EQ(unicaFalha([&](auto& pasta, auto&) {
                      SQLite::Database(pasta.arquivo("VELT2008.mdb"), SQLite::OPEN_READWRITE).exec(comando);
                  }),
                  "Versão do banco de dados incorreta. Reinstale o aplicativo.");
    }
}

TEST(Inicializacao, BancoDanificadoOuAusente) {
    EXPECT_TRUE(contem(unicaFalha([](auto& pasta, auto&) {
                           // Garbage in place of the database fails the repair with an error
                           // number after a carriage return.
                           std::ofstream(pasta.arquivo("VELT2008.mdb"), std::ios::trunc) << "isto não é um banco";
                       }),
                       "Não foi possível reparar o Banco de Dados!\rErro numero: "));
    // A missing database gives the same message prefix.
    EXPECT_TRUE(contem(unicaFalha([](auto& pasta, auto&) { fs::remove(pasta.caminho() / "VELT2008.mdb"); }),
                       "Não foi possível reparar o Banco de Dados!"));
}

TEST(Inicializacao, CompactacaoSubstituiSobraAnterior) {
    PastaTemporaria pasta;
    std::ofstream(pasta.arquivo("NwVELT2008.mdb")) << "sobra de uma compactação interrompida";
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    EXPECT_TRUE(ui.exibidas().empty());
    EXPECT_FALSE(fs::exists(pasta.caminho() / "NwVELT2008.mdb"));
    // After compaction the database in place is a valid one with the expected version.
    EXPECT_EQ(p->banco->consulta("SELECT Versao FROM HEADER").texto(0, "Versao"), "VELT2008100");
}

TEST(Inicializacao, CorrigeMunicipiosSoAcrescentaOsQueFaltam) {
    PastaTemporaria pasta;
    {
        SQLite::Database db(pasta.arquivo("VELT2008.mdb"), SQLite::OPEN_READWRITE);
        // Three municipalities are deleted and a fourth renamed, so the correction must add the
        // missing and keep the present.
        db.exec("DELETE FROM CB_MUNICIPIO WHERE Co_Municipio IN ('1178', '1186', '1188')");
        db.exec("UPDATE CB_MUNICIPIO SET No_Municipio = 'NOME ANTIGO' WHERE Co_Municipio = '1184'");
    }
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    auto r = p->banco->consulta(
        "SELECT Co_Municipio, No_Municipio, Co_UF FROM CB_MUNICIPIO WHERE Co_Municipio IN "
        "('1178', '1184', '1186', '1188') ORDER BY Co_Municipio");
    // Rows come ordered by code: 1178, 1184, 1186, 1188, so row 0 is FIGUEIRAO in MS and row 3 is
    // in PI.
    ASSERT_EQ(r.tamanho(), 4u);
    EXPECT_EQ(r.texto(0, "No_Municipio"), "FIGUEIRAO");
    EXPECT_EQ(r.texto(0, "Co_UF"), "MS");
    EXPECT_EQ(r.texto(1, "No_Municipio"), "NOME ANTIGO");  // present: untouched
    EXPECT_EQ(r.texto(3, "Co_UF"), "PI");
    auto conta = [&] { return inteiroDe(p->banco->consulta("SELECT COUNT(*) FROM CB_MUNICIPIO").linhas[0][0]); };
    const auto n = conta();
    // A second direct correction adds no rows, since all codes are already present.
    CorrigeMunicipios(*p->banco);
    EXPECT_EQ(conta(), n);
}

namespace {
// A started folder with one marked row, so a lost database shows.
void marcaBanco(const PastaTemporaria& pasta) {
    // Changes one municipality name to MARCA, so a start that replaced the database with a fresh
    // copy would lose it.
    SQLite::Database(pasta.arquivo("VELT2008.mdb"), SQLite::OPEN_READWRITE)
        .exec("UPDATE CB_MUNICIPIO SET No_Municipio = 'MARCA' WHERE Co_Municipio = '1184'");
}

std::string marca(Programa& p) {
    return p.banco->consulta("SELECT No_Municipio FROM CB_MUNICIPIO WHERE Co_Municipio = '1184'")
        .texto(0, "No_Municipio");
}
}  // namespace

TEST(Inicializacao, CompactacaoMortaAoRenomearPreservaOBanco) {
    PastaTemporaria pasta;
    marcaBanco(pasta);
    EXPECT_EQ(emProcessoFilho([&] {
                  DefineGanchoTransicao([](const std::string& e) {
                      // Exit code 9 marks death at the rename step of compaction; emProcessoFilho
                      // returns the child's exit code.
                      if (e == "compactacao renomeia") _exit(9);
                  });
                  InteracaoRoteirizada ui;
                  iniciaEm(pasta, ui);
              }),
              9);
    // The database file is still in place after the death.
    EXPECT_TRUE(fs::exists(pasta.caminho() / "VELT2008.mdb"));
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    EXPECT_TRUE(ui.exibidas().empty());
    // The next start keeps the marked row and removes the compaction leftover.
    EXPECT_EQ(marca(*p), "MARCA");
    EXPECT_FALSE(fs::exists(pasta.caminho() / "NwVELT2008.mdb"));
}

TEST(Inicializacao, CompactadoSemOriginalTomaOLugar) {
    {  // the state an older run left: the database removed, the compacted copy complete
        PastaTemporaria pasta;
        marcaBanco(pasta);
        // Only the compacted copy remains, and it is complete, so it is taken as the database and
        // keeps the mark.
        fs::rename(pasta.caminho() / "VELT2008.mdb", pasta.caminho() / "NwVELT2008.mdb");
        InteracaoRoteirizada ui;
        auto p = iniciaEm(pasta, ui);
        EXPECT_TRUE(ui.exibidas().empty());
        EXPECT_EQ(marca(*p), "MARCA");
    }
    {  // a truncated copy is not taken: the missing database is reported
        PastaTemporaria pasta;
        const auto tamanho = fs::file_size(pasta.caminho() / "VELT2008.mdb");
        fs::rename(pasta.caminho() / "VELT2008.mdb", pasta.caminho() / "NwVELT2008.mdb");
        // Halving the copy's size makes it unusable, so it is not taken and the missing database
        // is reported.
        fs::resize_file(pasta.caminho() / "NwVELT2008.mdb", tamanho / 2);
        InteracaoRoteirizada ui;
        EXPECT_THROW(iniciaEm(pasta, ui), FimDoPrograma);
        ASSERT_EQ(ui.textos().size(), 1u);
        EXPECT_TRUE(contem(ui.textos()[0], "Não foi possível reparar o Banco de Dados!"));
    }
}
