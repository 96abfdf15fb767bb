/*
 * Implements the grid cell editor. createEditor tags each QLineEdit with its row and column as
 * dynamic properties, and setEditorData stores the starting text and clears the sign flag. The
 * event filter then routes keys: movement keys go to finaliza, which closes the editor and
 * confirms through ModeloGrade::confirma, and printable keys go to teclaDigitada, which runs the
 * core's TeclaGrid on the text, caret and selection. Those properties carry the cell's state
 * between these calls.
 */
#include "forms/delegado_grade.hpp"

#include "calc/contexto.hpp"
#include "forms/digitacao.hpp"
#include "forms/modelo_grade.hpp"
#include "store/programa.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

namespace velt::ui {

namespace {

// Property names shared by createEditor, setEditorData, teclaDigitada and finaliza, so each can
// read the cell's state from the editor itself.
const char* kInicial = "textoInicial";
const char* kSinal = "sinalConfirmado";
const char* kLinha = "linhaGrade";
const char* kColuna = "colunaGrade";

// Byte offset of a caret given in UTF-16 units, and back.
size_t bytes(const QString& s, int posicao) { return static_cast<size_t>(s.left(posicao).toUtf8().size()); }
// The byte offset is clamped to the string's size first; e.g. in "ção1" byte 4 falls after the two
// 2-byte letters "çã" and gives 2 units.
int unidades(const std::string& s, size_t posicao) {
    return static_cast<int>(QString::fromUtf8(s.data(), static_cast<qsizetype>(std::min(posicao, s.size()))).size());
}

}  // namespace

bool TeclaRecusada(const QKeyEvent* e) {
    const int k = e->key();
    // The keypad flag is masked out so Ctrl+V or Shift+Insert from the numeric keypad compare
    // equal to the plain combinations.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (k == Qt::Key_V && mods == Qt::ControlModifier) return true;
    if (k == Qt::Key_Insert && mods == Qt::ShiftModifier) return true;
    if (e->matches(QKeySequence::Paste)) return true;
    // F6 is the window's: it moves between the folder bar and the form
    return k == Qt::Key_Pause || (k >= Qt::Key_F2 && k <= Qt::Key_F12 && k != Qt::Key_F6) || k == Qt::Key_Menu;
}

DelegadoGrade::DelegadoGrade(ModeloGrade& modelo, QObject* pai) : QStyledItemDelegate(pai), modelo_(modelo) {}

QWidget* DelegadoGrade::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const {
    auto* e = new QLineEdit(pai);
    e->setObjectName("edtCelula");
    e->setFrame(false);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setAccessibleName(modelo_.data(modelo_.index(i.row(), 0)).toString().trimmed());
    e->setProperty(kLinha, i.row());
    e->setProperty(kColuna, i.column());
    return e;
}

void DelegadoGrade::setEditorData(QWidget* editor, const QModelIndex& i) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e) return;
    const QString t = i.data(Qt::EditRole).toString();
    e->setText(t);
    e->setProperty(kInicial, t);
    e->setProperty(kSinal, false);
    e->selectAll();
}

void DelegadoGrade::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    // An unchanged text is not confirmed, so closing an editor without edits never calls confirma.
    if (!e || e->text() == e->property(kInicial).toString()) return;
    modelo_.confirma(i.row(), i.column(), e->text(), e->property(kSinal).toBool());
}

void DelegadoGrade::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const {
    QStyleOptionViewItem o(opcao);
    const auto* vista = qobject_cast<const QAbstractItemView*>(opcao.widget);
    // Only value columns get the frame; a current caption cell stays painted as part of the
    // selected row.
    const bool corrente = vista && vista->currentIndex() == i && i.column() >= kPrimeiraColunaValor;
    if (corrente) o.state &= ~QStyle::State_Selected;  // the cursor's cell stands out of its row
    QStyledItemDelegate::paint(p, o, i);
    if (corrente) {
        p->save();
        p->setPen(QPen(opcao.palette.color(QPalette::Highlight), 2));
        p->drawRect(opcao.rect.adjusted(1, 1, -1, -1));
        p->restore();
    }
}

bool DelegadoGrade::teclaDigitada(QLineEdit* e, QKeyEvent* ev) {
    const QString texto = ev->text();
    if (texto.isEmpty()) return false;
    const char32_t tecla = texto.toUcs4().value(0);
    // Control characters other than backspace (8), Enter (13) and Escape (27) are left to the line
    // edit; those three go on to TeclaGrid.
    if (tecla < 32 && tecla != 8 && tecla != 13 && tecla != 27) return false;
    const int linha = e->property(kLinha).toInt();
    EdicaoCelula atual;
    const QString antes = e->text();
    atual.texto = antes.toStdString();
    atual.cursor = bytes(antes, e->cursorPosition());
    // The selection counts only when it covers the whole text, as selectAll in setEditorData
    // leaves it; a partial selection is treated as a plain caret.
    atual.selecao = e->hasSelectedText() && e->selectedText() == antes;
    if (atual.selecao) atual.cursor = 0;  // the key replaces the whole text
    bool perguntou = false;
    // TeclaGrid's questions are asked through the program's message box with No as default; with
    // no message service the answer is no. A yes is remembered for the sign flag.
    auto pergunta = [this, &perguntou](const std::string& codigo) {
        auto& msg = modelo_.contexto().programa.mensagens;
        perguntou = msg && msg->ExibeMensagem(codigo, Botoes::SimNaoPerguntaPadraoNao, {}, {}, "GRID") == Resposta::Sim;
        return perguntou;
    };
    const ResultadoTecla r =
        TeclaGrid(modelo_.linha(linha), atual, tecla, pergunta, ev->modifiers().testFlag(Qt::KeypadModifier));
    // passa hands the key back to the line edit; otherwise the key is consumed, and only an
    // accepted result replaces the text and caret.
    if (r.passa) return false;
    if (r.aceita) {
        e->setText(QString::fromStdString(r.edicao.texto));
        e->setCursorPosition(unidades(r.edicao.texto, r.edicao.cursor));
        // The flag stays set until setEditorData runs again, and finaliza or setModelData pass it
        // to confirma.
        if (perguntou) e->setProperty(kSinal, true);
    }
    return true;
}

void DelegadoGrade::finaliza(QLineEdit* e, TeclaCursor tecla) {
    // Everything is read from the editor before closeEditor, since the editor must not be used
    // after it.
    const int linha = e->property(kLinha).toInt(), coluna = e->property(kColuna).toInt();
    const QString texto = e->text();
    const bool mudou = texto != e->property(kInicial).toString();
    const bool sinal = e->property(kSinal).toBool();
    emit closeEditor(e, QAbstractItemDelegate::NoHint);  // the editor is gone from here on
    bool aceito = true;
    if (mudou) aceito = modelo_.confirma(linha, coluna, texto, sinal).aceita;
    // An unchanged text counts as accepted, so the grid still moves its cursor.
    emit confirmadoComTecla(tecla, aceito);
}

bool DelegadoGrade::eventFilter(QObject* objeto, QEvent* ev) {
    auto* e = qobject_cast<QLineEdit*>(objeto);
    if (!e) return QStyledItemDelegate::eventFilter(objeto, ev);
    switch (ev->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(ev);
            if (ev->type() == QEvent::ShortcutOverride) {
                // keys the editor handles itself, before any shortcut of the window
                if (TeclaRecusada(k) || (!k->text().isEmpty() && k->modifiers() == Qt::NoModifier)) ev->accept();
                return false;
            }
            if (k->key() == Qt::Key_Pause) {
                // Pause cancels the edit, reverting the cell to the model's value.
                emit closeEditor(e, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
            if (TeclaRecusada(k)) return true;
            const bool semShift = !(k->modifiers() & Qt::ShiftModifier);
            switch (k->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter: finaliza(e, TeclaCursor::Enter); return true;
                case Qt::Key_Tab: finaliza(e, semShift ? TeclaCursor::Tab : TeclaCursor::ShiftTab); return true;
                case Qt::Key_Backtab: finaliza(e, TeclaCursor::ShiftTab); return true;
                case Qt::Key_Up: finaliza(e, TeclaCursor::Cima); return true;
                case Qt::Key_Down: finaliza(e, TeclaCursor::Baixo); return true;
                case Qt::Key_PageUp: finaliza(e, TeclaCursor::PaginaAcima); return true;
                case Qt::Key_PageDown: finaliza(e, TeclaCursor::PaginaAbaixo); return true;
                case Qt::Key_Left:
                    // Left and Right leave the cell only from the start or end of the text with no
                    // selection; otherwise they just move the caret.
                    if (e->cursorPosition() > 0 || e->hasSelectedText()) return false;
                    finaliza(e, TeclaCursor::Esquerda);
                    return true;
                case Qt::Key_Right:
                    if (e->cursorPosition() < e->text().size() || e->hasSelectedText()) return false;
                    finaliza(e, TeclaCursor::Direita);
                    return true;
                case Qt::Key_Escape:
                case Qt::Key_Backspace:
                case Qt::Key_Delete:
                case Qt::Key_Home:
                case Qt::Key_End: return QStyledItemDelegate::eventFilter(objeto, ev);
                default: break;
            }
            // Ctrl and Alt combinations are left to the line edit and to shortcuts, never to
            // TeclaGrid.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            return teclaDigitada(e, k);
        }
        case QEvent::ContextMenu:
            emit closeEditor(e, QAbstractItemDelegate::RevertModelCache);
            return true;
        case QEvent::FocusOut: {
            // a message box or question of the form takes the focus: the text stays in the editor
            const auto& msg = modelo_.contexto().programa.mensagens;
            // Returning false without calling the base filter keeps the editor open with its text,
            // since the base handler would commit and close on focus loss.
            if ((msg && msg->exibindoMensagem()) || QApplication::activeModalWidget()) return false;
            return QStyledItemDelegate::eventFilter(objeto, ev);
        }
        default: return QStyledItemDelegate::eventFilter(objeto, ev);
    }
}

}  // namespace velt::ui
