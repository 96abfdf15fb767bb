#pragma once
// Edit fields of the list forms: a line edit whose typed characters go through
// the shared key filter by field class, and an amount field over it (a "." of
// the numeric keypad is its decimal comma, one of the main keyboard separates
// thousands).
#include <QLineEdit>

#include <functional>
#include <string>

namespace velt::ui {

class CampoFiltrado : public QLineEdit {
    Q_OBJECT
public:
    // `classe` of the key filter ("1" numbers, "2" text, "3" letters and digits).
    CampoFiltrado(const QString& nome, const QString& legenda, std::string classe, bool decimais, int tamanho,
                  QWidget* pai = nullptr);
    void defineClasse(std::string classe, bool decimais) {
        classe_ = std::move(classe);
        decimais_ = decimais;
    }
    bool maiusculas = false;
    // Called when the field loses the focus to anything but `ignorar`; false
    // keeps the focus in the field.
    std::function<bool()> aoSair;
    QWidget* ignorar = nullptr;
    // Called as the field takes the focus.
    std::function<void()> aoEntrar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    std::string classe_;
    bool decimais_;
};

class CampoValor : public CampoFiltrado {
    Q_OBJECT
public:
    CampoValor(const QString& nome, const QString& legenda, QWidget* pai = nullptr);
    // The amount typed, "." notation for the row ("1234.5"); 0 when empty; the
    // typed text itself when it is no amount (see recusa).
    std::string textoPonto() const;
    // The core's refusal of the typed text (LeQuantiaCampo); nullptr when it is
    // empty or an amount written the Brazilian way ("30.000,00", "1234,5").
    const char* recusa() const;
    void defineTextoPonto(const std::string& valor);
};

// Control characters typed with Ctrl that pass to the main window's shortcuts.
bool TeclaDeAtalho(int codigo);

}  // namespace velt::ui
