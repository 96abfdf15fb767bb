// Window test of "Comparar Declarações": the menu item follows the count of
// declarations; a declaration compared with itself, with a file differing in one
// month's revenue (the form, line, month and both amounts in the tree, the
// Simples due per month in the grid) and with a missing file (the message).
#include "apoio_janelas.hpp"
#include "import/leitura.hpp"
#include "shell/janela_principal.hpp"
#include "store/programa.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace velt;

namespace {

// The import fixture of the core tests with February's revenue (line 01) replaced.
std::string fixture(const std::string& receitaFevereiro = {}) {
    std::ifstream f(std::string(VELT_FONTE_DIR) + "/tests/core/import/arquivos/completa.txt",
                    std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string s = ss.str();
    if (!receitaFevereiro.empty()) {
        const size_t fevereiro = s.find("R0402000");
        s.replace(fevereiro + 27, receitaFevereiro.size(), receitaFevereiro);
    }
    return s;
}

// The fixture with `novo` written over one record's text from position `pos` (from 1).
std::string troca(std::string s, const char* registro, size_t pos, const std::string& novo) {
    s.replace(s.find(registro) + pos - 1, novo.size(), novo);
    return s;
}

QTreeWidgetItem* fichaDe(QTreeWidget* arvore, const QString& ficha) {
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        if (arvore->topLevelItem(i)->text(0).contains("Ficha " + ficha)) return arvore->topLevelItem(i);
    return nullptr;
}

void grava(const std::string& caminho, const std::string& bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << bytes;
}

QTreeWidgetItem* filhoDe(QTreeWidgetItem* pai, const QString& item, const QString& mes) {
    for (int i = 0; i < pai->childCount(); ++i)
        if (pai->child(i)->text(0) == item && pai->child(i)->text(1) == mes) return pai->child(i);
    return nullptr;
}

}  // namespace

class TesteComparar : public QObject {
    Q_OBJECT
private slots:
    void comparaComADeclaracaoEComArquivos() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        QAction* acao = t.janela->acao(Comando::Comparar);
        QCOMPARE(acao->text(), QString("Compa&rar Declarações..."));
        QVERIFY(!acao->isEnabled());  // no declarations yet
        const QList<QAction*> menu = t.janela->menu(MenuPrincipal::Declaracao)->actions();
        QVERIFY(menu.indexOf(acao) > 0);
        QCOMPARE(menu.at(menu.indexOf(acao) - 1)->text(), QString("Verificar &Pendências"));

        grava(t.pasta.arquivo("original.txt"), fixture());
        grava(t.pasta.arquivo("fevereiro.txt"), fixture("00000000099900"));
        QVERIFY(LerDisquete(*t.programa, t.roteiro, t.pasta.arquivo("original.txt")).importada);
        t.janela->quadro().Carrega();
        QVERIFY(acao->isEnabled());
        t.roteiro.limpa();

        auto aberto = teste::quandoAparecer("frmComparar", [&](QWidget* d) {
            // every control carries the name a person reads on it
            QCOMPARE(teste::SemNomeAcessivel(d), QStringList());
            auto* resultado = teste::filho<QLabel>(d, "lblResultado");
            auto* arvore = teste::filho<QTreeWidget>(d, "trvDiferencas");
            auto* simples = teste::filho<QTableWidget>(d, "grdSimples");
            auto* comparar = teste::filho<QPushButton>(d, "cmdComparar");
            auto* arquivo = teste::filho<QLineEdit>(d, "txtArquivo");

            // the declaration with itself
            QVERIFY(!arquivo->isEnabled());
            comparar->click();
            QCOMPARE(resultado->text(), QString("As declarações são iguais."));
            QCOMPARE(arvore->topLevelItemCount(), 0);
            QCOMPARE(simples->rowCount(), 6);

            // with a file differing in February's revenue
            teste::filho<QRadioButton>(d, "optArquivo")->click();
            QVERIFY(arquivo->isEnabled());
            arquivo->setText(QString::fromStdString(t.pasta.arquivo("fevereiro.txt")));
            comparar->click();
            QVERIFY(resultado->text().startsWith("As declarações diferem em "));
            QVERIFY(arvore->topLevelItemCount() >= 1);
            QTreeWidgetItem* ficha = arvore->topLevelItem(0);
            QCOMPARE(ficha->text(0), QString("Simples - Ficha 04A - Demonstração das Receitas e do Simples a Pagar"));
            QTreeWidgetItem* receita = filhoDe(ficha, "01.Receita Bruta de Prestação de Serviços no Mês", "Fevereiro");
            QVERIFY(receita);
            QCOMPARE(receita->text(2), QString("2.000,00"));
            QCOMPARE(receita->text(3), QString("999,00"));
            QVERIFY(filhoDe(ficha, "03.Receita Bruta Total no Mês (calculada)", "Fevereiro"));
            QCOMPARE(simples->item(1, 0)->text(), QString("Fevereiro"));
            teste::captura(d, "frmComparar.png");

            // the program's database is untouched by the file's import
            QCOMPARE(t.programa->banco->ContaDeclaracoes(), 1);

            // a missing file: the message, the last result stays
            arquivo->setText(QString::fromStdString(t.pasta.arquivo("nada.DEC")));
            comparar->click();
            QCOMPARE(t.roteiro.textos().size(), size_t{1});
            QVERIFY(t.roteiro.textos().front().find("não encontrado") != std::string::npos);
            teste::filho<QPushButton>(d, "cmdFechar")->click();
        });
        acao->trigger();
        QVERIFY(*aberto);
    }

    // Codes are shown by their names and numeric fields compare by value: the
    // criterion and the street type differ, the phone's area code "11" / "0011" does not.
    void comparaTermosEValoresNormalizados() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        std::string outro = troca(fixture(), "R01", 52, "2");
        outro = troca(outro, "R02", 186, "50");
        outro = troca(outro, "R02", 348, "  11");
        grava(t.pasta.arquivo("original.txt"), fixture());
        grava(t.pasta.arquivo("perfil.txt"), outro);
        QVERIFY(LerDisquete(*t.programa, t.roteiro, t.pasta.arquivo("original.txt")).importada);
        t.janela->quadro().Carrega();
        t.roteiro.limpa();
        auto aberto = teste::quandoAparecer("frmComparar", [&](QWidget* d) {
            auto* arvore = teste::filho<QTreeWidget>(d, "trvDiferencas");
            teste::filho<QRadioButton>(d, "optArquivo")->click();
            teste::filho<QLineEdit>(d, "txtArquivo")->setText(QString::fromStdString(t.pasta.arquivo("perfil.txt")));
            teste::filho<QPushButton>(d, "cmdComparar")->click();
            QTreeWidgetItem* f01 = fichaDe(arvore, "01");
            QTreeWidgetItem* f02 = fichaDe(arvore, "02");
            QVERIFY(f01 && f02);
            QCOMPARE(f01->childCount(), 1);
            QCOMPARE(f01->child(0)->text(0), QString("Critério de reconhecimento das receitas"));
            QCOMPARE(f01->child(0)->text(2) + "/" + f01->child(0)->text(3), QString("Caixa/Competência"));
            QCOMPARE(f02->childCount(), 1);
            QCOMPARE(f02->child(0)->text(0), QString("Tipo de logradouro"));
            QCOMPARE(f02->child(0)->text(2) + "/" + f02->child(0)->text(3), QString("AEROPORTO/RUA"));
            teste::captura(d, "frmComparar_termos.png");
            teste::filho<QPushButton>(d, "cmdFechar")->click();
        });
        t.janela->acao(Comando::Comparar)->trigger();
        QVERIFY(*aberto);
        QCOMPARE(t.roteiro.textos(), std::vector<std::string>{});
    }
};

QTEST_MAIN(TesteComparar)
#include "test_comparar.moc"
