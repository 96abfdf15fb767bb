// The import dialog: its file list (ordinary .txt files marked), and during a
// run "&Cancelar" stays enabled over the progress panel and stops the run at the
// next record; the database file is left byte for byte as it was and no
// declaration appears.
#include "apoio_testes.hpp"
#include "import/janela_importar.hpp"
#include "store/banco.hpp"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

using namespace velt;

namespace {

std::string bytesDe(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

class TesteImportacaoCancelada : public QObject {
    Q_OBJECT
private slots:
    void listaTxtForaDoPadraoMarcados() {
        teste::PastaTemporaria pasta;
        for (const char* n : {"TRELMORA2008.TXT", "empresa.txt", "notas.doc"}) std::ofstream(pasta.caminho() / n) << "x";
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        ui::JanelaImportar j(nullptr, *programa, roteiro);
        j.show();
        auto* lista = j.findChild<QListWidget*>("File1");
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i) itens << lista->item(i)->text();
        // sorted as the user's locale sorts, capitals aside
        QCOMPARE(itens, (QStringList{"empresa.txt  (nome fora do padrão)", "TRELMORA2008.TXT"}));
        auto* nome = j.findChild<QLineEdit*>("Text1");
        QCOMPARE(nome->text(), QString("TRELMORA2008.TXT"));
        lista->setCurrentRow(0);
        QCOMPARE(nome->text(), QString("empresa.txt"));
        QVERIFY(j.findChild<QPushButton*>("cmdOk")->isEnabled());
    }

    void cancelarDuranteAImportacaoNaoMudaOBanco() {
        teste::PastaTemporaria pasta;
        {
            std::ofstream f(pasta.caminho() / "TRELMORA2008.TXT", std::ios::binary);
            f << "TRELMORA2008" << std::string(362, ' ') << "\r\n";
            for (int i = 0; i < 20000; ++i) f << "R05" << std::string(247, 'X') << "\r\n";
        }
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        const std::string antes = bytesDe(pasta.caminho() / "VELT2008.mdb");

        ui::JanelaImportar j(nullptr, *programa, roteiro);
        j.show();
        auto* nome = j.findChild<QLineEdit*>("Text1");
        QCOMPARE(nome->text(), QString("TRELMORA2008.TXT"));
        bool cancelarHabilitado = false, painelVisivel = false;
        QTimer::singleShot(0, &j, [&] {
            auto* cancelar = j.findChild<QPushButton*>("cmdCancelar");
            cancelarHabilitado = cancelar->isEnabled();
            painelVisivel = j.findChild<QWidget*>("picProgresso")->isVisible();
            if (const char* png = std::getenv("VELT_TELA_IMPORTACAO")) j.grab().save(png);
            cancelar->click();
        });
        j.findChild<QPushButton*>("cmdOk")->click();
        QVERIFY(cancelarHabilitado);
        QVERIFY(painelVisivel);
        QVERIFY(j.isVisible());  // the click stopped the run, not the dialog
        QVERIFY(programa->banco->consulta("SELECT 1 FROM DECLARACAO").vazio());
        QVERIFY(bytesDe(pasta.caminho() / "VELT2008.mdb") == antes);
        // after the run "&Cancelar" closes the dialog again
        j.findChild<QPushButton*>("cmdCancelar")->click();
        QVERIFY(!j.isVisible());
    }
};

QTEST_MAIN(TesteImportacaoCancelada)
#include "test_importacao_cancelada.moc"
