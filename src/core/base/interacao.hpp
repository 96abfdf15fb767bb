#pragma once
// The one road from the core to the user: message boxes by buttons code,
// progress, cancel and "let the window repaint". The Qt front end shows real
// dialogs, the command line prints and answers from its options, tests script
// the answers and record what was shown.
#include <string>

namespace velt {

// Buttons codes of a message box (icon included).
namespace Botoes {
inline constexpr int OkErro = 16;          // OK, error icon
inline constexpr int RepetirCancelarErro = 21;
inline constexpr int OkCancelar = 1;
inline constexpr int SimNaoPergunta = 36;
inline constexpr int RepetirCancelarPergunta = 37;
inline constexpr int SimNaoCancelar = 3;
inline constexpr int OkInformacao = 64;
inline constexpr int SimNaoPerguntaPadraoNao = 292;  // 36 + 256: No is the default
}  // namespace Botoes

// Answers of a message box.
namespace Resposta {
inline constexpr int Ok = 1;
inline constexpr int Cancelar = 2;
inline constexpr int Repetir = 4;
inline constexpr int Sim = 6;
inline constexpr int Nao = 7;
inline constexpr int SemResposta = 0;  // no box was shown
}  // namespace Resposta

// Parts of a buttons code.
enum class Icone { Nenhum, Erro, Pergunta, Aviso, Informacao };
enum class ConjuntoBotoes { Ok, OkCancelar, AbortarRepetirIgnorar, SimNaoCancelar, SimNao, RepetirCancelar };

struct CodigoBotoes {
    ConjuntoBotoes botoes;
    Icone icone;
    int padrao;          // 0-based index of the default button
    bool modalSistema;   // 4096
    // A failed step asks whether to repeat it. An automatic answer never
    // repeats: nothing has changed for the step to succeed the next time.
    bool repeticao() const {
        return botoes == ConjuntoBotoes::RepetirCancelar || botoes == ConjuntoBotoes::AbortarRepetirIgnorar;
    }
};
CodigoBotoes decompoeBotoes(int codigo);

// One message box: the message code (empty for fixed texts), its expanded text,
// the buttons code and the caption.
struct Mensagem {
    std::string codigo;
    std::string texto;
    int botoes = Botoes::OkErro;
    std::string titulo;
};

class Interacao {
public:
    virtual ~Interacao() = default;

    // Shows a message box and returns the answer code (Resposta::...).
    virtual int exibe(const Mensagem& m) = 0;
    // A fixed text without a message code.
    int mostra(const std::string& texto, int botoes, const std::string& titulo) {
        return exibe(Mensagem{{}, texto, botoes, titulo});
    }

    // Long operations: a step caption and a position out of a total.
    virtual void progresso(const std::string& /*etapa*/, int /*atual*/, int /*total*/) {}
    // True once the user asked to cancel the running operation.
    virtual bool cancelado() { return false; }
    // Lets pending window events run (repaint, the cancel button).
    virtual void processaEventos() {}
    // Busy pointer around long operations; the normal pointer comes back before every message.
    virtual void ocupado(bool /*sim*/) {}
};

}  // namespace velt
