/*
 * Implements the interaction interface with Qt widgets. exibe turns a Mensagem into a QMessageBox
 * with its own labelled buttons and maps the clicked one back to an answer code. progresso only
 * pumps pending events. ocupado keeps the wait cursor behind a nesting counter, nivelOcupado_,
 * that the on and off calls share.
 */
#include "interacao_qt.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velt::ui {

int InteracaoQt::exibe(const Mensagem& m) {
    // The packed button value is split into an icon, a button set, a default index and a modality
    // flag, each used below.
    const auto d = decompoeBotoes(m.botoes);
    QMessageBox caixa(pai_);
    caixa.setWindowTitle(QString::fromStdString(m.titulo));
    // "\r\n" is replaced before lone "\r"; the other order would turn "a\r\nb" into two newlines
    // and show a blank line.
    caixa.setText(QString::fromStdString(m.texto).replace("\r\n", "\n").replace('\r', '\n'));
    switch (d.icone) {
        case Icone::Erro: caixa.setIcon(QMessageBox::Critical); break;
        case Icone::Pergunta: caixa.setIcon(QMessageBox::Question); break;
        case Icone::Aviso: caixa.setIcon(QMessageBox::Warning); break;
        case Icone::Informacao: caixa.setIcon(QMessageBox::Information); break;
        case Icone::Nenhum: break;
    }
    struct Botao {
        QString texto;
        QMessageBox::ButtonRole papel;
        int resposta;
    };
    // The order of this list is the display order. It is also the order that the default index
    // picks from and that the clicked button is matched against.
    std::vector<Botao> botoes;
    switch (d.botoes) {
        case ConjuntoBotoes::Ok: botoes = {{"OK", QMessageBox::AcceptRole, Resposta::Ok}}; break;
        case ConjuntoBotoes::OkCancelar:
            botoes = {{"OK", QMessageBox::AcceptRole, Resposta::Ok},
                      {"Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
            break;
        case ConjuntoBotoes::SimNao:
            botoes = {{"&Sim", QMessageBox::YesRole, Resposta::Sim}, {"&Não", QMessageBox::NoRole, Resposta::Nao}};
            break;
        case ConjuntoBotoes::SimNaoCancelar:
            botoes = {{"&Sim", QMessageBox::YesRole, Resposta::Sim},
                      {"&Não", QMessageBox::NoRole, Resposta::Nao},
                      {"Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
            break;
        case ConjuntoBotoes::RepetirCancelar:
            botoes = {{"&Repetir", QMessageBox::AcceptRole, Resposta::Repetir},
                      {"Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
            break;
        case ConjuntoBotoes::AbortarRepetirIgnorar:
            botoes = {{"&Anular", QMessageBox::RejectRole, 3},
                      {"&Repetir", QMessageBox::AcceptRole, Resposta::Repetir},
                      {"&Ignorar", QMessageBox::AcceptRole, 5}};
            break;
    }
    std::vector<QPushButton*> criados;
    for (const auto& b : botoes) criados.push_back(caixa.addButton(b.texto, b.papel));
    // A default index outside the created buttons is ignored, so Qt's own default choice stays.
    if (d.padrao >= 0 && d.padrao < static_cast<int>(criados.size())) caixa.setDefaultButton(criados[static_cast<size_t>(d.padrao)]);
    if (d.modalSistema) caixa.setWindowModality(Qt::ApplicationModal);
    caixa.exec();
    // The clicked button is found by pointer among the created ones, and its answer code comes
    // from the same position in botoes.
    for (size_t i = 0; i < criados.size(); ++i)
        if (caixa.clickedButton() == criados[i]) return botoes[i].resposta;
    // closed without a button: the cancel-like answer
    return botoes.size() == 1 ? botoes[0].resposta : botoes.back().resposta;
}

// The stage and counts are not shown. Processing pending events lets repaints and clicks, such as
// a cancel, through during long work.
void InteracaoQt::progresso(const std::string&, int, int) { processaEventos(); }

void InteracaoQt::processaEventos() { QApplication::processEvents(); }

// Only the first nested "true" sets the wait cursor. A "false" calls restoreOverrideCursor once
// per counted level and leaves the counter at zero.
void InteracaoQt::ocupado(bool sim) {
    if (sim) {
        if (nivelOcupado_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (nivelOcupado_ > 0) {
            QApplication::restoreOverrideCursor();
            --nivelOcupado_;
        }
    }
}

}  // namespace velt::ui
