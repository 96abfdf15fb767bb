// Window tests of forms 01, 02 and 03: typed keys through the key filter,
// fields stored when left, refused values put back with their messages, the
// state and municipality, the legal-nature tree, closing with an unknown state,
// the menu's Ctrl shortcuts and the status panel after a new company name.
#include "../core/lifecycle/apoio_ciclo.hpp"
#include "forms/janela_dados_iniciais.hpp"
#include "forms/janela_dados_pj.hpp"
#include "forms/janela_representantes.hpp"
#include "shell/janela_principal.hpp"
#include "store/perfil.hpp"

#include "apoio_janelas.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace velt;

namespace {

// Offscreen screenshot when VELT_CAPTURAS names a folder.
void captura(QWidget* w, const char* nome) {
    if (const char* pasta = std::getenv("VELT_CAPTURAS")) w->grab().save(QString(pasta) + "/" + nome);
}

template <class T>
T* filho(QWidget* w, const char* nome) {
    auto* c = w->findChild<T*>(nome);
    if (!c) qFatal("controle %s ausente", nome);
    return c;
}

QLineEdit* campo(QWidget* w, const char* nome) { return filho<QLineEdit>(w, nome); }

// Types into a field from its start, as the user would, replacing what it held.
void digita(QWidget* w, const char* nome, const char* texto) {
    auto* e = campo(w, nome);
    e->setFocus();
    e->selectAll();
    if (!e->selectedText().isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
    e->setCursorPosition(0);
    QTest::keyClicks(e, QString::fromUtf8(texto));
}

// Leaves the field as Tab does (the focus moves to another control).
void sai(QWidget* w, const char* nome) {
    campo(w, nome)->clearFocus();
    QApplication::processEvents();
}

void mostra(QWidget& w) {
    w.resize(1000, 620);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

struct Ambiente {
    teste::ProgramaCiclo c;
    std::int64_t chave = teste::criaDeclaracao(*c.p, teste::kCnpjA);

    std::string coluna(const char* tabela, const char* nome) {
        auto r = c.banco().consulta(std::string("SELECT ") + nome + " FROM " + tabela + " WHERE In_Declaracao = ?",
                                    chave);
        return r.vazio() ? "<sem linha>" : r.texto(0, nome);
    }
    std::string declaracao(const char* nome) { return coluna("DECLARACAO", nome); }
    std::string representante(const char* nome) { return coluna("REPRESENTANTE_RESPONSAVEL", nome); }
};

}  // namespace

class TesteFichasCadastro : public QObject {
    Q_OBJECT
private slots:
    void ficha02DigitadaEGravadaAoSair() {
        Ambiente a;
        // an imported name holding what the keys would not let in is shown and kept as it is
        a.c.banco().executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'IMPORTADA * LTDA' WHERE In_Declaracao = ?",
                            a.chave);
        ui::JanelaDadosPJ w(*a.c.p, "Ficha 02 - Dados Cadastrais");
        int nomes = 0;
        w.aoMudarNome = [&] { ++nomes; };
        mostra(w);
        QCOMPARE(campo(&w, "TDBTNome")->text(), QString("IMPORTADA * LTDA"));
        campo(&w, "TDBTNome")->setFocus();
        sai(&w, "TDBTNome");
        QCOMPARE(a.declaracao("No_Nome_Empresarial"), std::string("IMPORTADA * LTDA"));
        QCOMPARE(nomes, 0);

        // the name refuses "*" and "_" and takes "Ç"; leaving stores it and announces the name
        digita(&w, "TDBTNome", "AÇÚCAR*_ & CIA LTDA");
        QCOMPARE(campo(&w, "TDBTNome")->text(), QString("AÇÚCAR & CIA LTDA"));
        sai(&w, "TDBTNome");
        QCOMPARE(a.declaracao("No_Nome_Empresarial"), std::string("AÇÚCAR & CIA LTDA"));
        QCOMPARE(a.c.p->DeclaracaoAberta.No_Nome_Empresarial.aparado(), "AÇÚCAR & CIA LTDA");
        QCOMPARE(nomes, 1);

        // e-mail: no comma, the blank passes
        digita(&w, "TDBTEMail", "a,b @c.com");
        QCOMPARE(campo(&w, "TDBTEMail")->text(), QString("ab @c.com"));
        // numbers: neither "." nor "-"
        digita(&w, "TDBTTel", "3222-33.33");
        QCOMPARE(campo(&w, "TDBTTel")->text(), QString("32223333"));
        sai(&w, "TDBTTel");
        QCOMPARE(a.declaracao("Nu_Telefone"), std::string("32223333"));

        // "sp" becomes "SP", is stored and enables the municipalities of SP
        auto* municipio = filho<QComboBox>(&w, "cmbMunicipio");
        QVERIFY(!municipio->isEnabled());
        digita(&w, "TDBMUF_Logradouro", "sp");
        QCOMPARE(campo(&w, "TDBMUF_Logradouro")->text(), QString("SP"));
        QVERIFY(municipio->isEnabled());
        sai(&w, "TDBMUF_Logradouro");
        QCOMPARE(a.declaracao("Co_UF_Logradouro"), std::string("SP"));
        QVERIFY(municipio->count() > 600);
        municipio->setCurrentIndex(municipio->findData("7107"));
        emit municipio->activated(municipio->currentIndex());
        QCOMPARE(a.declaracao("Co_Municipio"), std::string("7107"));
        // "RJ" clears the municipality and reloads the list while it is typed
        digita(&w, "TDBMUF_Logradouro", "rj");
        QCOMPARE(a.declaracao("Co_Municipio"), std::string(""));
        QCOMPARE(municipio->currentIndex(), -1);
        QVERIFY(municipio->findData("0770") >= 0);
        sai(&w, "TDBMUF_Logradouro");
        QCOMPARE(a.declaracao("Co_UF_Logradouro"), std::string("RJ"));
        // an unknown state disables the list while typed; leaving shows 000270 and puts RJ back
        digita(&w, "TDBMUF_Logradouro", "zz");
        QVERIFY(!municipio->isEnabled());
        QVERIFY(a.c.ui.codigos().empty());
        sai(&w, "TDBMUF_Logradouro");
        QCOMPARE(a.c.ui.codigos(), std::vector<std::string>{"000270"});
        QCOMPARE(campo(&w, "TDBMUF_Logradouro")->text(), QString("RJ"));
        QVERIFY(municipio->isEnabled());
        QTRY_VERIFY(campo(&w, "TDBMUF_Logradouro")->hasFocus());
        QCOMPARE(a.declaracao("Co_UF_Logradouro"), std::string("RJ"));
        a.c.ui.limpa();

        // the post-office box state is checked the same way
        digita(&w, "TDBMUF_Caixa_Postal", "xy");
        sai(&w, "TDBMUF_Caixa_Postal");
        QCOMPARE(a.c.ui.codigos(), std::vector<std::string>{"000270"});
        QCOMPARE(campo(&w, "TDBMUF_Caixa_Postal")->text(), QString(""));
        a.c.ui.limpa();

        // legal nature: an unknown code is refused, "0000" accepted without a look-up
        digita(&w, "tdbmNatJur", "9999");
        sai(&w, "tdbmNatJur");
        QCOMPARE(a.c.ui.codigos(), std::vector<std::string>{"000200"});
        QCOMPARE(a.declaracao("Co_Natureza_Juridica"), std::string(""));
        a.c.ui.limpa();
        digita(&w, "tdbmNatJur", "0000");
        sai(&w, "tdbmNatJur");
        QVERIFY(a.c.ui.codigos().empty());
        QCOMPARE(a.declaracao("Co_Natureza_Juridica"), std::string("0000"));

        // the "..." tree: groups with their natures; Enter on a nature chooses it
        QTreeWidget* arvore = w.arvoreNaturezas();
        QVERIFY(!arvore->isVisible());
        filho<QPushButton>(&w, "cmdNatJur")->click();
        QVERIFY(arvore->isVisible());
        QCOMPARE(arvore->topLevelItem(1)->text(0), QString("Entidades Empresariais"));
        QTreeWidgetItem* limitada = nullptr;
        for (int i = 0; i < arvore->topLevelItem(1)->childCount(); ++i)
            if (arvore->topLevelItem(1)->child(i)->text(0).startsWith("2062 - ")) limitada = arvore->topLevelItem(1)->child(i);
        QVERIFY(limitada);
        arvore->setCurrentItem(limitada);
        captura(&w, "frmDadPJ_natureza.png");
        QTest::keyClick(arvore, Qt::Key_Return);
        QVERIFY(!arvore->isVisible());
        QCOMPARE(a.declaracao("Co_Natureza_Juridica"), std::string("2062"));
        QCOMPARE(filho<QLabel>(&w, "lblNatJur")->text(), QString("Sociedade Empresária Limitada"));
        QCOMPARE(a.c.p->DeclaracaoAberta.No_Natureza_Juridica.aparado(), "Sociedade Empresária Limitada");

        // hostile texts: quotes stored verbatim, control characters never reach the field
        digita(&w, "TDBTLogradouro", "'; DROP TABLE DECLARACAO; --");
        sai(&w, "TDBTLogradouro");
        QCOMPARE(a.declaracao("No_Logradouro"), std::string("'; DROP TABLE DECLARACAO; --"));
        campo(&w, "TDBTBairro")->setFocus();
        campo(&w, "TDBTBairro")->insert(QString("CENTRO\t\x01") + QString(10000, 'X'));
        sai(&w, "TDBTBairro");
        // the field takes its 50 characters; the two control characters among them are dropped
        QCOMPARE(a.declaracao("No_Bairro"), "CENTRO" + std::string(42, 'X'));
        QCOMPARE(a.c.conta("SELECT Count(*) FROM DECLARACAO WHERE In_Declaracao = ?", a.chave), 1);

        // a filled form
        auto* tipo = filho<QComboBox>(&w, "cmbTipo_Logradouro");
        tipo->setCurrentIndex(tipo->findData("50"));
        emit tipo->activated(tipo->currentIndex());
        QCOMPARE(a.declaracao("Co_Tipo_Logradouro"), std::string("50"));
        municipio->setCurrentIndex(municipio->findData("0770"));
        emit municipio->activated(municipio->currentIndex());
        digita(&w, "TDBMCEP", "28950000");
        sai(&w, "TDBMCEP");
        QCOMPARE(a.declaracao("Nu_CEP_UF_Logradouro"), std::string("28950000"));
        QCOMPARE(campo(&w, "TDBMCEP")->text(), QString("28950-000"));
        for (const auto& [controle, texto] : {std::pair{"TDBTLogradouro", "DAS ORQUÍDEAS"}, {"TDBTNumero", "120"},
                                              {"TDBTComplemento", "SALA 2"}, {"TDBTBairro", "CENTRO"},
                                              {"TDBTDDDTel", "22"}, {"TDBTEMail", "contato@acucar.com.br"}}) {
            digita(&w, controle, texto);
            sai(&w, controle);
        }
        QCOMPARE(a.declaracao("No_Logradouro"), std::string("DAS ORQUÍDEAS"));
        QVERIFY(a.c.ui.codigos().empty());
        QTest::qWait(50);
        captura(&w, "frmDadPJ.png");

        // closing with an unknown state being typed: the stored one comes back, no message
        a.c.ui.limpa();
        digita(&w, "TDBMUF_Logradouro", "qq");
        w.close();
        QVERIFY(a.c.ui.codigos().empty());
        QCOMPARE(campo(&w, "TDBMUF_Logradouro")->text(), QString("RJ"));
        QCOMPARE(a.c.p->DeclaracaoAberta.Co_UF_Logradouro.aparado(), "RJ");
    }

    void ficha03CpfECrc() {
        Ambiente a;
        ui::JanelaRepresentantes w(*a.c.p, "Ficha 03 - Dados do Representante e do Responsável pela Pessoa Jurídica");
        mostra(w);
        QCOMPARE(filho<QWidget>(&w, "fraRepresentante")->property("title").toString(),
                 QString("Dados do Representante da Pessoa Jurídica"));
        QCOMPARE(filho<QWidget>(&w, "fraResponsavel")->property("title").toString(),
                 QString("Dados do Responsável pelo Preenchimento"));

        // eleven zeros are not a CPF: 000490, the stored value back, the focus kept
        digita(&w, "TDBMCPFRepresentante", "00000000000");
        sai(&w, "TDBMCPFRepresentante");
        QCOMPARE(a.c.ui.codigos(), std::vector<std::string>{"000490"});
        QCOMPARE(a.representante("Nu_CPF_Representante"), std::string(""));
        QTRY_VERIFY(campo(&w, "TDBMCPFRepresentante")->hasFocus());
        a.c.ui.limpa();
        // a valid CPF other than the stored one: the information 000470, and it is kept
        digita(&w, "TDBMCPFRepresentante", "11144477735");
        sai(&w, "TDBMCPFRepresentante");
        QCOMPARE(a.c.ui.codigos(), std::vector<std::string>{"000470"});
        QCOMPARE(a.c.ui.exibidas()[0].botoes, Botoes::OkInformacao);
        QCOMPARE(a.representante("Nu_CPF_Representante"), std::string("11144477735"));
        QCOMPARE(campo(&w, "TDBMCPFRepresentante")->text(), QString("111.444.777-35"));
        a.c.ui.limpa();

        // the CRC state against CB_UF
        digita(&w, "TDBMUF_CRCResponsavel", "zz");
        sai(&w, "TDBMUF_CRCResponsavel");
        QCOMPARE(a.c.ui.codigos(), std::vector<std::string>{"000270"});
        a.c.ui.limpa();
        digita(&w, "TDBMUF_CRCResponsavel", "sp");
        sai(&w, "TDBMUF_CRCResponsavel");
        QCOMPARE(a.representante("Co_UF_CRC_Responsavel"), std::string("SP"));

        struct Valor {
            const char *controle, *texto, *coluna, *guardado;
        } valores[] = {
            {"TDBTNomeRepresentante", "JOSÉ DA SILVA", "No_Representante", "JOSÉ DA SILVA"},
            {"TDBTDDDTelRepresentante", "11", "Nu_DDD_Telefone_Representante", "11"},
            {"TDBTTelRepresentante", "32224444", "Nu_Telefone_Representante", "32224444"},
            {"TDBTEMailRepresentante", "jose@empresa.com.br", "No_Email_Representante", "jose@empresa.com.br"},
            {"TDBTNomeResponsavel", "MARIA O'HARA", "No_Responsavel", "MARIA O'HARA"},
            {"TDBMCPFResponsavel", "52998224725", "Nu_CPF_Responsavel", "52998224725"},
            {"TDBTCRCResponsavel", "1SP123456/O-5", "Nu_CRC_Responsavel", "1SP123456/O-5"},
            {"TDBTDDDTelResponsavel", "11", "Nu_DDD_Telefone_Responsavel", "11"},
            {"TDBTTelResponsavel", "3222x5555", "Nu_Telefone_Responsavel", "32225555"},
        };
        for (const auto& v : valores) {
            digita(&w, v.controle, v.texto);
            sai(&w, v.controle);
            QCOMPARE(a.representante(v.coluna), std::string(v.guardado));
        }
        QVERIFY(a.c.ui.codigos().empty());
        QCOMPARE(campo(&w, "TDBTNomeResponsavel")->accessibleName(), QString("Nome do Responsável"));
        QTest::qWait(50);
        captura(&w, "frmDadRepre.png");
    }

    void ficha01Perfil() {
        Ambiente a;
        ui::JanelaDadosIniciais w(*a.c.p, "Ficha 01 - Dados Iniciais");
        mostra(w);
        QCOMPARE(filho<QLabel>(&w, "lblDados6")->text(), QString("CNPJ:  11.222.333/0001-81"));
        QCOMPARE(filho<QLabel>(&w, "lblDados2")->text(), QString("Retificadora:  NÃO"));
        QCOMPARE(filho<QLabel>(&w, "lblDados24")->text(), QString("Critério de Reconhecimento das Receitas:  Caixa"));
        const QString aviso = filho<QLabel>(&w, "lblAviso")->text();
        QVERIFY(aviso.contains("função <b>Nova</b>   do Menu <b>Declaração</b>     e informar"));
        QTest::qWait(50);
        captura(&w, "frmDadContr.png");
    }

    // The menu's Ctrl shortcuts reach the menu from a field (Ctrl+A is "&Abrir...", not "select all").
    void atalhosComControle() {
        Ambiente a;
        ui::JanelaDadosPJ w(*a.c.p, "Ficha 02 - Dados Cadastrais");
        int abrir = 0, nova = 0;
        auto* acaoAbrir = new QAction(&w);
        acaoAbrir->setShortcut(QKeySequence("Ctrl+A"));
        connect(acaoAbrir, &QAction::triggered, [&] { ++abrir; });
        auto* acaoNova = new QAction(&w);
        acaoNova->setShortcut(QKeySequence("Ctrl+N"));
        connect(acaoNova, &QAction::triggered, [&] { ++nova; });
        w.addAction(acaoAbrir);
        w.addAction(acaoNova);
        mostra(w);
        digita(&w, "TDBTNome", "EMPRESA");
        QTest::keyClick(campo(&w, "TDBTNome"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo(&w, "TDBTNome"), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(abrir, 1);
        QCOMPARE(nova, 1);
        QVERIFY(!campo(&w, "TDBTNome")->hasSelectedText());
        // the function keys are swallowed
        QTest::keyClick(campo(&w, "TDBTNome"), Qt::Key_F5);
        QCOMPARE(campo(&w, "TDBTNome")->text(), QString("EMPRESA"));
        // a paste passes the same filter and is stored at once
        QApplication::clipboard()->setText(" * SÃO_JOÃO\t[LTDA]");
        if (QApplication::clipboard()->text().isEmpty()) QSKIP("no clipboard on this platform");
        QTest::keyClick(campo(&w, "TDBTNome"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo(&w, "TDBTNome")->text(), QString("EMPRESA  SÃOJOÃOLTDA"));
        QTRY_COMPARE(a.declaracao("No_Nome_Empresarial"), std::string("EMPRESA  SÃOJOÃOLTDA"));
    }

    // In the main window: form 02 from the bar, and the status panel follows a new name.
    void painelSegueONome() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        auto& programa = t.programa;
        ui::JanelaPrincipal& j = *t.janela;
        j.defineDialogo(Comando::Nova, [&](ui::ContextoDialogo& c) {
            teste::criaDeclaracao(c.programa, teste::kCnpjA, [](FormularioNova& f) {
                f.DefineEnquadramento("2");
                f.DefineCriterio("2");
            });
            return ResultadoDialogo{true};
        });
        j.executa(Comando::Nova);
        QVERIFY(programa->DeclaracaoAberta.aberta());
        j.AbreFichaDoNo(0, 1);
        QMdiSubWindow* sub = j.janelaFichaAberta();
        QCOMPARE(sub->objectName(), QString("frmDadPJ"));
        QWidget* w = sub->widget();
        QCOMPARE(sub->windowTitle(), QString("Ficha 02 - Dados Cadastrais"));
        digita(w, "TDBTNome", "NOVO NOME LTDA");
        campo(w, "TDBTLogradouro")->setFocus();
        QApplication::processEvents();
        QCOMPARE(j.painel("lblRazao")->text(), QString(" NOVO NOME LTDA"));
        QCOMPARE(j.painel("lblRazao")->toolTip(), QString("NOVO NOME LTDA"));

        // form 01 and 03 open from the bar as well
        j.AbreFichaDoNo(0, 2);
        QVERIFY(j.janelaFichaAberta()->widget()->findChild<QLineEdit*>("TDBMCPFRepresentante"));
        j.resize(1280, 800);
        j.AbreFichaDoNo(0, 0);
        QVERIFY(j.janelaFichaAberta()->widget()->findChild<QLabel*>("lblAviso"));
        QTest::qWait(50);
        captura(&j, "principal_ficha01.png");
        // at 1280x800 every row of form 01 is read whole; narrower, the left column's rows
        // still keep one line each (they are not left to wrap into the room of the right column)
        QWidget* f01 = j.janelaFichaAberta()->widget();
        QCOMPARE(teste::RotulosCortados(f01), QStringList());
        j.resize(1024, 700);
        QTest::qWait(50);
        QCOMPARE(teste::RotulosCortados(f01), QStringList());
        for (int slot : {22, 12, 24}) {
            auto* l = f01->findChild<QLabel*>(QString("lblDados%1").arg(slot));
            QVERIFY2(l->height() < 2 * l->fontMetrics().height(), qPrintable(l->text()));
        }
    }
};

QTEST_MAIN(TesteFichasCadastro)
#include "test_fichas_cadastro.moc"
