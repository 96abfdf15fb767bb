/*
 * Builds message texts from numbered codes and shows them. ObtemMensagem reads the raw text
 * through one prepared statement kept in consulta_, TextoMensagem expands that text with
 * ExpandeMensagem, and ExibeMensagem hands the result to whichever Interacao is current, raising
 * exibindo_ while a box is up.
 */
#include "store/mensagens.hpp"

#include "store/banco.hpp"
#include "base/texto.hpp"

#include <algorithm>
#include <cctype>

namespace velt {

namespace {
// The search resumes after the inserted text, so a replacement that itself contains `de` is not
// replaced again.
void substituiTodos(std::string& texto, const std::string& de, const std::string& para) {
    for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
}

// An argument as shown: its line breaks (CR LF, CR or LF) are line breaks of the
// message; any other control character is shown, never acted on.
std::string argumentoVisivel(std::string argumento) {
    // CR LF is folded first: "a\r\nb" becomes "a\nb", not the "a\n\nb" the lone-CR pass alone
    // would give.
    substituiTodos(argumento, "\r\n", "\n");
    substituiTodos(argumento, "\r", "\n");
    std::string r;
    size_t inicio = 0;
    // Each line goes through TextoVisivel on its own and the '\n' between lines is added back, so
    // the breaks survive.
    for (size_t fim; (fim = argumento.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
        r += TextoVisivel(std::string_view(argumento).substr(inicio, fim - inicio)) + '\n';
    return r + TextoVisivel(std::string_view(argumento).substr(inicio));
}
}  // namespace

std::string ExpandeMensagem(std::string texto, const std::vector<std::string>& argumentos) {
    // Arguments carry text typed or read from files: shown, never acted on.
    for (size_t n = 0; n < argumentos.size(); ++n)
        substituiTodos(texto, "#" + std::to_string(n + 1), argumentoVisivel(argumentos[n]));
    // Runs after the arguments: "Total #1##Fim" with {"10"} first gives "Total 10##Fim", then
    // "Total 10\nFim".
    substituiTodos(texto, "##", "\n");
    return texto;
}

ServicoMensagens::ServicoMensagens(Banco& banco, Interacao& interacao) : banco_(banco), interacao_(&interacao) {}
ServicoMensagens::~ServicoMensagens() = default;

std::string ServicoMensagens::ObtemMensagem(const std::string& codigo) {
    // Prepared on first use and reused; each lookup resets before binding and again after reading,
    // so the statement is left idle between calls.
    if (!consulta_)
        consulta_ = std::make_unique<SQLite::Statement>(
            banco_.db(), "SELECT No_Mensagem FROM CB_MENSAGENS WHERE CO_MENSAGEM = ?");
    consulta_->reset();
    consulta_->bind(1, codigo);
    if (consulta_->executeStep()) {
        std::string t = consulta_->getColumn(0).getString();
        consulta_->reset();
        return t;
    }
    consulta_->reset();
    return "**** Mensagem não disponível **** \r\n Código: " + codigo;
}

std::string ServicoMensagens::TextoMensagem(const std::string& codigo, const std::vector<std::string>& argumentos) {
    return ExpandeMensagem(ObtemMensagem(codigo), argumentos);
}

int ServicoMensagens::ExibeMensagem(const std::string& codigo, int botoes, const std::string& /*titulo*/,
                                    const std::vector<std::string>& argumentos, const std::string& modo) {
    const std::string texto = TextoMensagem(codigo, argumentos);
    std::string modoMaiusculo = modo;
    std::transform(modoMaiusculo.begin(), modoMaiusculo.end(), modoMaiusculo.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (modoMaiusculo == "VP") return Resposta::SemResposta;

    exibindo_ = true;
    int resposta = Resposta::SemResposta;
    const Mensagem m{codigo, texto, botoes, tituloAplicacao_};
    // Outside edit mode the box is simply shown. In edit mode the window's controls are disabled
    // first, the box appears only while mensagemHabilitada holds, and the controls come back only
    // for mode empty or "GRID".
    if (!emEdicao()) {
        interacao_->ocupado(false);
        resposta = interacao_->exibe(m);
    } else {
        habilitaControles(false);
        if (mensagemHabilitada) {
            interacao_->ocupado(false);
            resposta = interacao_->exibe(m);
        }
        if (modoMaiusculo.empty() || modoMaiusculo == "GRID") habilitaControles(true);
    }
    exibindo_ = false;
    return resposta;
}

}  // namespace velt
