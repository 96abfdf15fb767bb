// "Transmitir via Internet": frmTransvia, and the road through the list of
// written declarations with the stand-in transmission library.
#include "construtor_declaracao.hpp"
#include "apoio_janelas.hpp"
#include "decfile/dialogo_declaracoes_gravadas.hpp"
#include "decfile/gravar_kvb.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "shell/comandos.hpp"
#include "shell/janela_principal.hpp"
#include "shell/janela_transvia.hpp"
#include "shell/transmissao.hpp"
#include "shell/transmissao_qt.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <fstream>

using namespace velt;
namespace fs = std::filesystem;

namespace {

// One declaration of `cnpj` written into the program's "Declaracoes Gravadas".
void gravaDeclaracao(Programa& p, teste::InteracaoRoteirizada& roteiro, const std::string& cnpj) {
    // The declaration gets tax form "6", import flag "0" and a representative row bound to its new
    // key through the "?" parameter, then is loaded as a profile.
    Banco& b = *p.banco;
    const auto decl = teste::InsereDeclaracao(b, {{"Nu_CNPJ", cnpj},
                                                  {"In_FormaTributacao", "6"},
                                                  {"No_Nome_Empresarial", "EMPRESA TRANSMITIDA LTDA"},
                                                  {"In_Importacao", "0"}});
    b.executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante) "
              "VALUES (?, 'JOSE DA SILVA', '12345678909')",
              decl);
    PerfilDeclaracao perfil;
    QVERIFY(CarregaPerfil(perfil, b, decl));
    // The default answer Ok covers any question asked while writing. Writing must end as Gravada,
    // and the script is cleared afterwards so callers count only their own messages.
    roteiro.respostaPadrao(Resposta::Ok);
    // The forms written come from the loaded profile and the program's dictionary, and the target
    // is the drive the program runs from.
    const auto r = GravarDeclaracaoKVB(p, roteiro, decl, ListaFichasGravacao(perfil, *p.dicionario),
                                       UnidadePrograma(p.CaminhoPrograma));
    QCOMPARE(int(r.fim), int(FimGravacao::Gravada));
    roteiro.limpa();
}

// The user's settings file of the test: the stand-in built beside this test.
struct ConfiguracaoDeTeste {
    // Writes a Transvia section whose Path is the running test's own directory, with Versao
    // (default "200712", which the transmission tests treat as accepted) and a Dados folder under
    // the temporary folder. It then points VELT2008_TRANSVIA_INI at it, overwriting any earlier
    // value, and sets the delivery timestamp that the success message later shows.
    explicit ConfiguracaoDeTeste(const fs::path& pasta, const std::string& versao = "200712") {
        arquivo = pasta / "transvia.ini";
        std::ofstream(arquivo) << "[Transvia]\nPath=" << QCoreApplication::applicationDirPath().toStdString()
                               << "\nVersao=" << versao << "\nDados=" << (pasta / "transvia").string() << "\n";
        setenv("VELT2008_TRANSVIA_INI", arquivo.c_str(), 1);
        setenv("TRANSVIA_DATA_ENTREGA", "20052008101500", 1);
    }
    // Unsetting both variables keeps a later test, or an outer configuration still in scope, from
    // reading them; an outer object's value is not restored.
    ~ConfiguracaoDeTeste() {
        unsetenv("VELT2008_TRANSVIA_INI");
        unsetenv("TRANSVIA_DATA_ENTREGA");
    }
    fs::path arquivo;
};

}  // namespace

class TesteTransmissao : public QObject {
    Q_OBJECT
private slots:
    // The help hook is replaced by a lambda that records topics. D must ask for exactly the
    // transmission topic and leave the window open.
    void janelaTransvia() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        ui::JanelaTransvia j(*p);
        std::vector<int> topicos;
        j.abreAjuda = [&](int t) { topicos.push_back(t); };
        QCOMPARE(j.windowTitle(), QString("Transmitir via Internet"));
        QVERIFY(!(j.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(j.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(j.windowFlags() & Qt::WindowCloseButtonHint);

        const QString endereco = QString::fromStdString(EnderecoPaginaKVB());
        auto* link = teste::filho<QLabel>(&j, "lblEndereco");
        QCOMPARE(link->accessibleName(), endereco);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        auto* texto = teste::filho<QLabel>(&j, "lblTexto");
        QVERIFY(texto->text().contains("<b>Transvia</b>"));
        QVERIFY(texto->text().contains("<i>(download)</i>"));
        QVERIFY(texto->accessibleName().contains("Transmitir via Internet"));
        // The accessible name holds the plain text, without the bold markup the label shows.
        QVERIFY(!texto->accessibleName().contains("<b>"));
        auto* pasta1 = teste::filho<QLabel>(&j, "lblPasta1");
        auto* pasta2 = teste::filho<QLabel>(&j, "lblPasta2");
        QVERIFY(pasta1->font().bold() && pasta2->font().bold());
        QCOMPARE(pasta1->text(), QString::fromStdString(p->CaminhoPrograma.string()));
        QCOMPARE(pasta2->text(), QString("/Declaracoes Gravadas"));
        QCOMPARE(teste::filho<QPushButton>(&j, "cmdOk")->accessibleName(), QString("Ok"));
        QCOMPARE(teste::filho<QPushButton>(&j, "cmdAjuda")->accessibleName(), QString("Ajuda"));

        QVERIFY(teste::mostraAtiva(j));
        teste::captura(&j, "frmTransvia.png");
        QTest::keyClick(&j, Qt::Key_D);
        QCOMPARE(topicos, std::vector<int>{ui::kTopicoTransmissao});
        QVERIFY(j.isVisible());
        // The window is shown again each round because the previous key closed it. O, sent with
        // Shift, and Escape must each close it with Accepted.
        for (auto tecla : {Qt::Key_O, Qt::Key_Escape}) {
            j.show();
            QVERIFY(teste::mostraAtiva(j));
            QTest::keyClick(&j, tecla, tecla == Qt::Key_O ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(!j.isVisible());
            QCOMPARE(j.result(), int(QDialog::Accepted));
        }
    }

    // The list in transmission mode with the real stand-in: the first original is
    // transmitted and marked, a second one gets the library's question.
    void listaTransmiteComABibliotecaSubstituta() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        ConfiguracaoDeTeste config(pasta.caminho());
        gravaDeclaracao(*p, roteiro, "11222333000181");

        const ui::TransmiteNaJanela transmite = ui::CriaTransmissao(*p, roteiro);
        ui::DialogoDeclaracoesGravadas d(*p, roteiro, ModoListaGravadas::Transmissao,
                                         [&](const DeclaracaoGravada& g, bool cert) {
                                             // The lambda refers to d inside d's own initializer;
                                             // that is valid because it only uses d when called,
                                             // after construction.
                                             return transmite(g.caminho, &d, IdentificacaoTransmissao(g), cert);
                                         });
        d.show();
        auto* grade = d.findChild<QTableWidget*>("grdGravadas");
        QCOMPARE(grade->rowCount(), 1);
        // Column 5 is the transmitted flag: "Não" before sending, "Sim" after.
        QCOMPARE(grade->item(0, 5)->text(), QString("Não"));
        grade->selectRow(0);
        // ok() sends the selected row and returns afterwards, with the dialog enabled again.
        d.ok();
        QVERIFY(d.isEnabled());
        QCOMPARE(roteiro.exibidas().size(), size_t(1));
        const std::string texto = roteiro.exibidas()[0].texto;
        // rfind with position 0 acts as a starts-with test: a header, the formatted CNPJ and name,
        // a blank line, then the success text with the date taken from TRANSVIA_DATA_ENTREGA.
        QVERIFY2(texto.rfind("CNPJ                           Nome Empresarial\n11.222.333/0001-81   EMPRESA "
                             "TRANSMITIDA LTDA\n\nDeclaração transmitida com sucesso em 20/05/2008",
                             0) == 0,
                 texto.c_str());
        QCOMPARE(grade->item(0, 5)->text(), QString("Sim"));
        QVERIFY(d.linhas()[0].transmitida);
        fs::path rec = d.linhas()[0].caminho;
        // A receipt file with the same stem and the .REC extension must now sit beside the written
        // declaration.
        rec.replace_extension(".REC");
        QVERIFY(fs::exists(rec));

        roteiro.limpa();
        // The one question asked on resending the original is answered Sim. Two messages follow:
        // the question with its button set, then the text telling the user to write an amending
        // declaration.
        roteiro.roteiro({Resposta::Sim});
        grade->selectRow(0);
        d.ok();
        QCOMPARE(roteiro.exibidas().size(), size_t(2));
        QCOMPARE(roteiro.exibidas()[0].botoes, 4096 + Botoes::SimNaoPergunta);
        QVERIFY(roteiro.exibidas()[1].texto.ends_with("\n\nGrave uma declaração retificadora e faça a transmissão"));
    }

    // The calling window is disabled while the library runs and enabled after it.
    void janelaDesabilitadaDuranteAChamada() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        ConfiguracaoDeTeste config(pasta.caminho());
        // This loader records whether the calling window was enabled while envia ran, and fails
        // with code -49 and text "falhou".
        struct Falso : CarregadorTransvia {
            QWidget* janela = nullptr;
            bool habilitada = true;
            std::optional<RespostaTransvia> envia(const fs::path&, std::int32_t, const fs::path&,
                                                  std::int32_t) override {
                habilitada = janela->isEnabled();
                return RespostaTransvia{-49, "falhou"};
            }
        };
        auto falso = std::make_shared<Falso>();
        QWidget w;
        falso->janela = &w;
        // The empty braces leave that argument default-constructed while the fake loader is passed
        // in.
        const auto transmite = ui::CriaTransmissao(*p, roteiro, {}, falso);
        // A failed send returns false. The window was disabled during the call and enabled after
        // it, and the message is the identification, a blank line, then the library's text.
        QVERIFY(!transmite(pasta.caminho() / "X.DEC", &w, "ID", false));
        QVERIFY(!falso->habilitada);
        QVERIFY(w.isEnabled());
        QCOMPARE(roteiro.textos(), std::vector<std::string>{"ID\n\nfalhou"});
    }

    // The command from the main window: frmTransvia without the settings file; with
    // it the drive window, then the list; a refused version shows frmTransvia per row.
    void comandoDaJanelaPrincipal() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        gravaDeclaracao(*t.programa, t.roteiro, "11222333000181");
        t.janela->quadro().Carrega();

        // Points the settings path at a file that does not exist, so the command shows
        // frmTransvia, which O closes.
        setenv("VELT2008_TRANSVIA_INI", (t.pasta.caminho() / "nenhum.ini").c_str(), 1);
        auto transvia = teste::quandoAparecer("frmTransvia", [](QWidget* w) {
            teste::captura(w, "comando_frmTransvia.png");
            QTest::keyClick(w, Qt::Key_O);
        });
        t.janela->executa(Comando::Transmitir);
        QVERIFY(*transvia);

        // the drive window on the program's drive opens the list
        auto unidade = [] {
            return teste::quandoAparecer("frmImprimir_Recibo", [](QWidget* d) {
                QTest::mouseClick(teste::filho<QPushButton>(d, "cmdOk"), Qt::LeftButton);
                QTest::mouseClick(teste::filho<QPushButton>(d, "cmdCancelar"), Qt::LeftButton);
            });
        };
        // Overrides the missing-file path with a settings file whose version is "2011". After the
        // drive window and the list, that version is refused and frmTransvia appears for the row,
        // which Escape closes.
        ConfiguracaoDeTeste config(t.pasta.caminho(), "2011");
        transvia = teste::quandoAparecer("frmTransvia", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        auto recusada = teste::quandoAparecer("frmMostraDclaGerada", [&](QWidget* w) {
            teste::filho<QTableWidget>(w, "grdGravadas")->selectRow(0);
            QTest::mouseClick(teste::filho<QPushButton>(w, "cmdOk"), Qt::LeftButton);
            QTest::mouseClick(teste::filho<QPushButton>(w, "cmdCancelar"), Qt::LeftButton);
        });
        auto u1 = unidade();
        t.janela->executa(Comando::Transmitir);
        QVERIFY(*u1);
        QVERIFY(*recusada);
        QVERIFY(*transvia);

        // A second configuration with the default version overwrites the same variables; both
        // destructors unset them when the test ends.
        ConfiguracaoDeTeste pronta(t.pasta.caminho());
        QString marcado;
        auto lista = teste::quandoAparecer("frmMostraDclaGerada", [&](QWidget* w) {
            auto* grade = teste::filho<QTableWidget>(w, "grdGravadas");
            grade->selectRow(0);
            teste::captura(w, "comando_lista.png");
            QTest::mouseClick(teste::filho<QPushButton>(w, "cmdOk"), Qt::LeftButton);
            marcado = grade->item(0, 5)->text();
            QTest::mouseClick(teste::filho<QPushButton>(w, "cmdCancelar"), Qt::LeftButton);
        });
        auto u2 = unidade();
        t.janela->executa(Comando::Transmitir);
        QVERIFY(*u2);
        QVERIFY(*lista);
        QCOMPARE(marcado, QString("Sim"));
        // Transmitting from the list leaves no declaration open, and the last message carries the
        // command's title and the success text.
        QCOMPARE(t.programa->DeclaracaoAberta.In_Declaracao, 0);
        const auto& ex = t.roteiro.exibidas();
        QVERIFY(!ex.empty());
        QCOMPARE(ex.back().titulo, std::string("Transmitir via Internet"));
        QVERIFY(ex.back().texto.find("Declaração transmitida com sucesso") != std::string::npos);
    }
};

QTEST_MAIN(TesteTransmissao)
#include "test_transmissao.moc"
