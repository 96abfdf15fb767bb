// The drive window of the receipt and of the transmission (frmImprimir_Recibo):
// the program's drive opens the list of written declarations in the same mode;
// in receipt mode a chosen row is checked and printed under frmImprimir (the
// receipt and its penalty notice), in transmission mode it is handed over.
#include "recibo_teste.hpp"
#include "construtor_declaracao.hpp"
#include "apoio_janelas.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "decfile/autenticacao_recibo.hpp"
#include "decfile/gravar_kvb.hpp"
#include "decfile/janela_unidade_recibo.hpp"
#include "decfile/leitura_recibo.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "print/impressao_recibo.hpp"
#include "shell/janela_principal.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <fstream>

using namespace velt;
namespace fs = std::filesystem;

namespace {

// A declaration written into its folder on the program's drive.
fs::path grava(Programa& p, Interacao& ui) {
    Banco& b = *p.banco;
    // The key is fixed at 1 so that the representative's plain INSERT and CarregaPerfil below can
    // name the declaration by that literal.
    teste::InsereDeclaracao(b, {{"In_Declaracao", "1"},
                                {"In_FormaTributacao", "6"},
                                {"In_ICMS", "1"},
                                {"No_Nome_Empresarial", "EMPRESA DO RECIBO LTDA"},
                                {"In_Importacao", "0"}});
    b.executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante) "
              "VALUES (1, 'JOSE DA SILVA', '12345678909')");
    // The profile is loaded only after both inserts, so the list of forms to write is built from
    // the declaration as it now stands in the database.
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, b, 1);
    // Writes onto the program's own drive, the drive the receipt window offers first. Only the
    // file's path is returned: callers never see the end state of the writing.
    const auto r = GravarDeclaracaoKVB(p, ui, 1, ListaFichasGravacao(perfil, *p.dicionario),
                                       UnidadePrograma(p.CaminhoPrograma));
    return r.arquivo;
}

// The receipt file of a late delivery (model I, four months) beside the declaration.
void gravaRecibo(const fs::path& dec, bool danificado = false) {
    // Starts from the receipt built for the written file and dereferences it, so the declaration
    // must already have been written by grava.
    ArquivoRecibo r = *teste::ReciboDaDeclaracao(dec);
    DadosMulta m;
    // Model '1', four months late, 400 assessed against 200 paid: this penalty is what adds the
    // notice page to the receipt's preview.
    m.modelo = '1';
    m.mesesAtraso = 4;
    m.valorApurado = Moeda::deInteiro(400);
    m.valorPagamento = Moeda::deInteiro(200);
    r.multa = m;
    if (danificado) r.horaEntrega = "143006";  // the number no longer authenticates
    // A copy is taken because replace_extension changes its object; the receipt lands beside the
    // declaration with the same stem and the .REC extension.
    fs::path rec = dec;
    GravaArquivoRecibo(rec.replace_extension(".REC"), r);
}

// On the list of written declarations: chooses the first row, presses "&Ok" and closes it.
void escolhePrimeiraEFecha(QWidget* lista) {
    // Each test writes a single declaration, so row 0 is always the one written.
    lista->findChild<QTableWidget*>("grdGravadas")->selectRow(0);
    lista->findChild<QPushButton*>("cmdOk")->click();
    // Ok has already handed the row over; reject then closes the list so the drive window's ok()
    // can return.
    qobject_cast<QDialog*>(lista)->reject();
}

}  // namespace

class TesteRecibo : public QObject {
    Q_OBJECT
private slots:
    // Handlers registered with quandoAparecer act on the window of that name when it appears; the
    // print handlers are registered inside the list's handler, so they wait only for windows
    // opened after the list.
    void reciboPelaListaComNotificacao() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        const fs::path dec = grava(*p, roteiro);
        gravaRecibo(dec);
        roteiro.limpa();

        ui::JanelaUnidadeRecibo j(*p, roteiro, ModoListaGravadas::Recibo);
        QVERIFY(teste::mostraAtiva(j));
        QCOMPARE(j.windowTitle(), QString("Imprimir Recibo"));
        QCOMPARE(j.findChild<QLabel*>("Label1")->text(),
                 QString::fromUtf8("Selecionar a unidade que contém a declaração transmitida à KVB."));
        QVERIFY(!j.certificacao()->isVisible());
        // The drive box starts on the program's own path, which is where grava wrote the
        // declaration.
        QCOMPARE(j.unidades()->currentData().toString(), QString::fromStdString(p->CaminhoPrograma.string()));
        teste::captura(&j, "recibo_unidade.png");

        QString lista, impressao;
        int paginas = -1;
        auto achou = teste::quandoAparecer("frmMostraDclaGerada", [&](QWidget* w) {
            lista = w->windowTitle();
            teste::quandoAparecer("frmImprimir", [&](QWidget* i) { impressao = i->windowTitle(); });
            teste::quandoAparecer("dlgPreviaImpressao", [&](QWidget* v) {
                if (auto* pw = v->findChild<QPrintPreviewWidget*>()) paginas = pw->pageCount();
                teste::captura(v, "recibo_previa.png");
                qobject_cast<QDialog*>(v)->reject();
            });
            escolhePrimeiraEFecha(w);
        });
        // The whole chain of list, check, print and preview runs inside ok(), so everything the
        // handlers record is compared only after it returns.
        j.ok();
        QVERIFY(*achou);
        QCOMPARE(lista, QString::fromUtf8("Imprimir Recibo - Declarações gravadas para entrega à KVB"));
        QCOMPARE(impressao, QString::fromUtf8("Impressão do Recibo"));
        QCOMPARE(paginas, 2);  // the receipt and the notice
        // The only messages allowed are ones that begin with kSemImpressoraRecibo; any other
        // message fails the test.
        for (const auto& t : roteiro.textos()) QVERIFY(t.starts_with(kSemImpressoraRecibo));
        // After printing, the drive window stays open for another choice.
        QVERIFY(j.isVisible());
    }

    void reciboDanificadoRecusado() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        // The damaged receipt is written over the freshly written declaration, so only the
        // receipt's number is at fault.
        gravaRecibo(grava(*p, roteiro), true);
        roteiro.limpa();
        ui::JanelaUnidadeRecibo j(*p, roteiro, ModoListaGravadas::Recibo);
        j.show();
        bool impressa = false;
        teste::quandoAparecer("frmMostraDclaGerada", [&](QWidget* w) {
            teste::quandoAparecer("frmImprimir", [&](QWidget*) { impressa = true; });
            escolhePrimeiraEFecha(w);
        });
        j.ok();
        // Exactly one message, the damaged-receipt one, is shown, and the print window never
        // appears.
        QCOMPARE(roteiro.textos(), std::vector<std::string>{kReciboDanificado});
        QCOMPARE(roteiro.exibidas()[0].botoes, 64);
        QVERIFY(!impressa);
    }

    void transmissaoEntregaOArquivoEscolhido() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        const fs::path dec = grava(*p, roteiro);
        struct Chamada {
            fs::path arquivo;
            std::string identificacao;
            bool certificacao;
        };
        std::vector<Chamada> chamadas;
        // The transmission callback records each call and returns true, so the window takes the
        // handover as done.
        ui::JanelaUnidadeRecibo j(*p, roteiro, ModoListaGravadas::Transmissao,
                                  [&](const fs::path& a, const std::string& id, bool c) {
                                      chamadas.push_back({a, id, c});
                                      return true;
                                  });
        QVERIFY(teste::mostraAtiva(j));
        QCOMPARE(j.windowTitle(), QString("Transmitir via Internet"));
        QCOMPARE(j.findChild<QLabel*>("Label1")->text(),
                 QString::fromUtf8("Selecionar a unidade que contém a declaração gravada para entrega à KVB."));
        QVERIFY(!j.certificacao()->isVisible());  // only on a removable drive
        QString lista;
        bool certificacaoNaLista = false;
        teste::quandoAparecer("frmMostraDclaGerada", [&](QWidget* w) {
            lista = w->windowTitle();
            certificacaoNaLista = w->findChild<QCheckBox*>("chkCertificacao")->isVisible();
            escolhePrimeiraEFecha(w);
        });
        j.ok();
        QCOMPARE(lista, QString::fromUtf8("Transmitir via Internet - Declarações gravadas para entrega à KVB"));
        // The certification box is hidden on the drive window yet shown on the list of written
        // declarations.
        QVERIFY(certificacaoNaLista);
        QCOMPARE(chamadas.size(), size_t{1});
        QCOMPARE(chamadas[0].arquivo, dec);
        // The identification is a heading line, "CNPJ" followed by 27 spaces and "Nome
        // Empresarial", then the formatted CNPJ and the name. The CNPJ is one that grava itself
        // never sets.
        QCOMPARE(chamadas[0].identificacao, "CNPJ" + std::string(27, ' ') +
                                                "Nome Empresarial\n11.222.333/0001-81   EMPRESA DO RECIBO LTDA");
        QVERIFY(!chamadas[0].certificacao);
    }

    void menuReciboAbreAJanelaDaUnidade() {
        teste::ProgramaNaJanela t;
        QString titulo;
        QStringList acessiveis;
        // The handler reads the title and the controls without an accessible name, then presses
        // Cancelar so the command can finish.
        teste::quandoAparecer("frmImprimir_Recibo", [&](QWidget* w) {
            titulo = w->windowTitle();
            acessiveis = teste::SemNomeAcessivel(w);
            w->findChild<QPushButton*>("cmdCancelar")->click();
        });
        // The window opens and closes inside executa, so both values are already filled when the
        // comparisons run.
        t.janela->executa(Comando::ImprimirRecibo);
        QCOMPARE(titulo, QString("Imprimir Recibo"));
        QCOMPARE(acessiveis, QStringList{});
    }
};

QTEST_MAIN(TesteRecibo)
#include "test_recibo.moc"
