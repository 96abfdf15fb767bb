// The main window's command rules and frame, without windows.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "shell/comandos.hpp"
#include "shell/quadro_comandos.hpp"
#include "store/perfil.hpp"

#include <gtest/gtest.h>

using namespace velt;

namespace {

// Records what the frame asked of the window.
class TelaFalsa : public TelaPrincipal {
public:
    // Records what the frame asked for. RestauraArvore logs "arvore0" when it restarts from the
    // first form and "arvore1" otherwise, and both mark a form as open.
    std::vector<std::string> passos;
    bool fichaAberta = false;
    bool paineisVisiveis = false;
    PaineisDeclaracao paineis;
    EstadoComandos ultimo;

    void ConfirmaEdicao() override { passos.push_back("confirma"); }
    void FechaFichasEArvore() override {
        passos.push_back("fecha");
        fichaAberta = false;
    }
    void RestauraArvore(Navegacao&, bool reinicia) override {
        passos.push_back(reinicia ? "arvore0" : "arvore1");
        fichaAberta = true;
    }
    void MostraPaineis(const PaineisDeclaracao* p) override {
        paineisVisiveis = p != nullptr;
        if (p) paineis = *p;
    }
    // Keeps the last state applied, which is what the tests inspect.
    void AplicaEstado(const EstadoComandos& e) override { ultimo = e; }
    bool FichaAberta() const override { return fichaAberta; }
    void AtualizaFichaCorrente() override { passos.push_back("atualiza"); }
    void Ocupado(bool) override {}
};

int insereDeclaracao(Banco& b, const std::string& cnpj, const std::string& nome) {
    return static_cast<int>(teste::InsereDeclaracao(b, {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", nome}}));
}

// ASSERT inside a void helper returns only from the helper.
void abre(Programa& p, int chave) { ASSERT_TRUE(CarregaPerfil(p.DeclaracaoAberta, *p.banco, chave)); }

// The eight commands that need an open declaration.
const std::vector<Comando> kComandosComDeclaracao = {Comando::Abrir,      Comando::Excluir,
                                                     Comando::Gravar,     Comando::ImprimirDeclaracao,
                                                     Comando::GravarCopia, Comando::Fechar,
                                                     Comando::VerificarPendencias, Comando::ImprimirFicha};

class QuadroTeste : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    teste::InteracaoRoteirizada ui;
    // Members are built in declaration order: p needs pasta and ui, and quadro needs p and tela,
    // so this order must stay.
    std::unique_ptr<Programa> p = teste::iniciaEm(pasta, ui);
    TelaFalsa tela;
    QuadroComandos quadro{*p, tela};
};

}  // namespace

TEST(Comandos, SemDeclaracoesSoOsComandosSemDependencia) {
    const EstadoComandos e = EstadoInicial();
    std::vector<Comando> habilitados;
    // Commands are collected in ItensMenu order, so the expected list follows the menu table.
    for (const auto& i : ItensMenu())
        if (e.item(i.comando)) habilitados.push_back(i.comando);
    // "&Recibo..." works from the written files, as transmission does.
    const std::vector<Comando> esperados = {Comando::Nova,        Comando::Importar,   Comando::Transmitir,
                                            Comando::ImprimirRecibo, Comando::ConfigurarImpressao, Comando::Sair,
                                            Comando::RecuperarCopia, Comando::Conteudo, Comando::InstrucoesPreenchimento,
                                            Comando::InstrucoesImportacao, Comando::InstrucoesNavegacao,
                                            Comando::PaginaKVB,   Comando::Sobre};
    EXPECT_EQ(habilitados, esperados);
    std::vector<int> botoes;
    // Button indexes run from 0 through kIndiceMaximoBarra inclusive.
    for (int i = 0; i <= kIndiceMaximoBarra; ++i)
        if (e.botao(i)) botoes.push_back(i);
    EXPECT_EQ(botoes, (std::vector<int>{2, 10, 12, 14}));
}

TEST(Comandos, RegrasDeHabilitacao) {
    EstadoComandos e = EstadoInicial();
    // Three existing declarations enable the commands that pick one, but not those that need one
    // open; button 3 comes on and button 4 stays off.
    HabilitaSemDeclaracao(e, 3);
    for (Comando c : {Comando::Abrir, Comando::Excluir, Comando::Gravar, Comando::ImprimirDeclaracao,
                      Comando::GravarCopia})
        EXPECT_TRUE(e.item(c));
    for (Comando c : {Comando::Fechar, Comando::VerificarPendencias, Comando::ImprimirFicha}) EXPECT_FALSE(e.item(c));
    EXPECT_TRUE(e.botao(3));
    EXPECT_FALSE(e.botao(4));

    HabilitaComDeclaracao(e);
    for (Comando c : kComandosComDeclaracao) EXPECT_TRUE(e.item(c));
    for (int i : {2, 3, 4, 5, 6, 8, 10, 12, 14}) EXPECT_TRUE(e.botao(i)) << i;

    // navigation leaves the help button alone; the toolbar switch covers all buttons
    HabilitaNavegacao(e, false);
    EXPECT_FALSE(e.navegacao);
    EXPECT_FALSE(e.menu(MenuPrincipal::Ajuda));
    for (int i : {2, 3, 4, 5, 6, 8, 10, 14}) EXPECT_FALSE(e.botao(i)) << i;
    EXPECT_TRUE(e.botao(12));
    // The toolbar switch turns off button 12 as well, which navigation left on.
    HabilitaBotoes(e, false);
    EXPECT_FALSE(e.botao(12));
    HabilitaMenus(e, true);
    EXPECT_TRUE(e.menu(MenuPrincipal::Declaracao) && e.menu(MenuPrincipal::Ferramentas));
}

TEST(Comandos, TabelaDeMenusESeparadores) {
    std::vector<std::string> antesDoSeparador;
    // Collects the titles that have a separator after them, with & marking the access key.
    for (const auto& i : ItensMenu())
        if (i.separadorDepois) antesDoSeparador.emplace_back(i.titulo);
    EXPECT_EQ(antesDoSeparador,
              (std::vector<std::string>{"I&mportar...", "&Fechar", "&Excluir...",
                                        "&Gravar Declaração para Entrega à KVB...", "&Transmitir via Internet...",
                                        "&Configurar Impressão...", "&Conteúdo", "Instruções de &Navegação",
                                        "&Acesso à Página da KVB na Internet"}));
    EXPECT_EQ(ItemDoComando(Comando::ImprimirRecibo).atalho, "Ctrl+R");
    EXPECT_TRUE(ItemDoComando(Comando::ImprimirFicha).noSubmenuImprimir);
}

TEST(Comandos, PaineisEVersao) {
    struct Caso {
        std::string nome, texto;
    };
    const std::string n45 = "EMPRESA DE COMÉRCIO E SERVIÇOS DE INFORMÁTICA"; // 45 characters
    // The text has 45 characters but 48 bytes, because É, Ç and Á take two bytes each in UTF-8.
    ASSERT_EQ(n45.size(), 48u);
    const std::vector<Caso> casos = {
        {"", " "},
        {n45, " " + n45},
        {n45 + "X", " " + n45 + " ..."},
        {n45 + " LTDA", " " + n45 + " ..."},
    };
    // A blank is always prefixed, and empty input gives just the blank. Up to 45 characters the
    // name stays whole; anything longer is cut to 45 and followed by " ...", counting characters
    // rather than bytes.
    for (const auto& c : casos) EXPECT_EQ(TextoRazao(c.nome), c.texto) << c.nome;

    PerfilDeclaracao perfil;
    perfil.Nu_CNPJ = "12345678000195";
    perfil.No_Nome_Empresarial = n45 + "X";
    // The CNPJ is masked and its tooltip is the same text. The tooltip for the name keeps the full
    // uncut name, and situacao is the string passed in.
    const auto p = MontaPaineis(perfil, "2007");
    EXPECT_EQ(p.cnpj, "12.345.678/0001-95");
    EXPECT_EQ(p.dicaCnpj, p.cnpj);
    EXPECT_EQ(p.situacao, "2007");
    EXPECT_EQ(p.dicaRazao, n45 + "X");
    perfil.No_Nome_Empresarial = "";
    EXPECT_EQ(MontaPaineis(perfil, "2007").dicaRazao, "");

    EXPECT_EQ(LinhaVersao("100", "21/05/2008"), " Versão 1.00a de 21/05/2008");
}

// Closing is refused only in "Edicao" mode while including or altering; any other mode allows it.
TEST(Comandos, FecharRecusadoDuranteInclusaoOuAlteracao) {
    EXPECT_FALSE(PodeFecharPrincipal("Edicao", "INCLUIR"));
    EXPECT_FALSE(PodeFecharPrincipal("Edicao", "ALTERAR"));
    EXPECT_TRUE(PodeFecharPrincipal("Edicao", "GRID"));
    EXPECT_TRUE(PodeFecharPrincipal("Edicao", ""));
    EXPECT_TRUE(PodeFecharPrincipal("Menu", "ALTERAR"));
}

TEST_F(QuadroTeste, CargaEExclusaoDaUltima) {
    // Carrega reads the declaration count from the database, so Abrir stays off until a row
    // exists.
    quadro.Carrega();
    EXPECT_FALSE(tela.ultimo.item(Comando::Abrir));
    const int chave = insereDeclaracao(*p->banco, "12345678000195", "ALFA LTDA");
    quadro.Carrega();
    EXPECT_TRUE(tela.ultimo.item(Comando::Abrir));
    EXPECT_TRUE(tela.ultimo.botao(3));

    // the delete dialog removes the last declaration
    quadro.ExecutaDialogo(Comando::Excluir, [&] {
        EXPECT_FALSE(tela.ultimo.menu(MenuPrincipal::Declaracao));
        EXPECT_FALSE(tela.ultimo.botao(2));
        EXPECT_EQ(p->ModoInteracao, "Menu");
        p->banco->ExcluiDeclaracao(chave);
        return ResultadoDialogo{};
    });
    EXPECT_TRUE(tela.ultimo.menu(MenuPrincipal::Declaracao));
    EXPECT_FALSE(tela.ultimo.item(Comando::Abrir));
    EXPECT_FALSE(tela.ultimo.botao(3));
    EXPECT_TRUE(tela.ultimo.botao(2));
    EXPECT_FALSE(tela.paineisVisiveis);
}

TEST_F(QuadroTeste, AbrirMostraDaPrimeiraFichaEGravarVoltaADeclaracao) {
    const int a = insereDeclaracao(*p->banco, "12345678000195", "ALFA LTDA");
    quadro.Carrega();
    // A dialog returning true confirms the edit, closes the forms and restarts the tree from the
    // first form, then shows the panels and switches to "Edicao".
    quadro.ExecutaDialogo(Comando::Abrir, [&] {
        abre(*p, a);
        return ResultadoDialogo{true};
    });
    EXPECT_EQ(tela.passos, (std::vector<std::string>{"confirma", "fecha", "arvore0"}));
    EXPECT_TRUE(tela.paineisVisiveis);
    EXPECT_EQ(tela.paineis.cnpj, "12.345.678/0001-95");
    EXPECT_EQ(tela.paineis.razao, " ALFA LTDA");
    for (Comando c : kComandosComDeclaracao) EXPECT_TRUE(tela.ultimo.item(c));
    EXPECT_EQ(p->ModoInteracao, "Edicao");
    EXPECT_EQ(quadro.navegacao().aListaFichas.size(), 8u);
    EXPECT_EQ(quadro.navegacao().ultimoNo, kNoInicial);

    // writing saves the profile around the dialog and shows the declaration again
    tela.passos.clear();
    // The profile is kept in PerfilGuardado during the dialog and loaded back afterwards, even
    // though the dialog cleared it; "arvore1" keeps the tree's place.
    quadro.ExecutaDialogo(Comando::Gravar, [&] {
        EXPECT_EQ(p->PerfilGuardado.In_Declaracao, a);
        LimpaPerfil(p->DeclaracaoAberta);  // the dialog may use the profile for other declarations
        return ResultadoDialogo{};
    });
    EXPECT_EQ(p->DeclaracaoAberta.In_Declaracao, a);
    EXPECT_EQ(tela.passos, (std::vector<std::string>{"confirma", "fecha", "arvore1"}));

    // import and transmission leave no declaration open
    for (Comando c : {Comando::Importar, Comando::Transmitir}) {
        abre(*p, a);
        quadro.ExecutaDialogo(c, [&] {
            EXPECT_FALSE(p->DeclaracaoAberta.aberta());
            return ResultadoDialogo{};
        });
        EXPECT_FALSE(p->DeclaracaoAberta.aberta());
        EXPECT_FALSE(tela.paineisVisiveis);
        EXPECT_FALSE(tela.ultimo.item(Comando::Fechar));
    }
}

TEST_F(QuadroTeste, NovaFecharEComandosDaFicha) {
    quadro.Carrega();
    // cancelled with nothing open: commands by count
    quadro.Nova([] { return ResultadoDialogo{}; });
    EXPECT_TRUE(tela.ultimo.botao(2));
    EXPECT_FALSE(tela.ultimo.botao(4));
    EXPECT_TRUE(tela.ultimo.menu(MenuPrincipal::Ajuda));

    quadro.Nova([&] {
        EXPECT_FALSE(tela.ultimo.menu(MenuPrincipal::Declaracao));
        abre(*p, insereDeclaracao(*p->banco, "11222333000181", "BETA ME"));
        return ResultadoDialogo{true};
    });
    EXPECT_TRUE(tela.ultimo.navegacao);
    for (int i : {2, 3, 4, 5, 6, 8, 10, 12, 14}) EXPECT_TRUE(tela.ultimo.botao(i)) << i;
    EXPECT_EQ(p->ModoInteracao, "Edicao");

    // printing the declaration from the drop-down
    tela.passos.clear();
    // The third argument marks the drop-down path. During the dialog navigation is off but button
    // 12 stays on. The print choice records the whole open declaration by key, and the window
    // confirms and refreshes the form without closing it.
    quadro.ComandoDaFicha(Comando::ImprimirFicha, [&] {
        EXPECT_FALSE(tela.ultimo.navegacao);
        EXPECT_TRUE(tela.ultimo.botao(12));
        return ResultadoDialogo{};
    }, true);
    EXPECT_TRUE(quadro.escolhaImpressao().declaracao);
    EXPECT_FALSE(quadro.escolhaImpressao().fichaCorrente);
    EXPECT_EQ(quadro.escolhaImpressao().declaracoes, (std::vector<std::int32_t>{p->DeclaracaoAberta.In_Declaracao}));
    EXPECT_EQ(tela.passos, (std::vector<std::string>{"confirma", "atualiza"}));
    EXPECT_TRUE(tela.ultimo.navegacao);

    // Closing clears the profile; Abrir stays on because the declaration still exists.
    quadro.Fechar();
    EXPECT_FALSE(p->DeclaracaoAberta.aberta());
    EXPECT_FALSE(tela.ultimo.item(Comando::Fechar));
    EXPECT_TRUE(tela.ultimo.item(Comando::Abrir));
    // without a form window these do nothing
    bool chamado = false;
    // Fechar left no form window open, so the dialog is never called.
    quadro.ComandoDaFicha(Comando::VerificarPendencias, [&] {
        chamado = true;
        return ResultadoDialogo{};
    });
    EXPECT_FALSE(chamado);
}
