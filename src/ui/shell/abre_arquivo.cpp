/*
 * Decides what to do with a file given at startup by its upper-cased extension: a backup copy goes
 * to the restore command, a declaration file is checked and its verdict shown, and any other file
 * gets an error message.
 */
#include "shell/abre_arquivo.hpp"

#include "backup/janela_copia.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "shell/janela_principal.hpp"
#include "store/programa.hpp"

namespace velt::ui {

void AbreArquivo(JanelaPrincipal& janela, Programa& programa, Interacao& interacao,
                 const std::filesystem::path& arquivo) {
    // Made absolute, so the messages and the restore command see the full path.
    const std::filesystem::path caminho = std::filesystem::absolute(arquivo);
    // Upper-cased, so ".dec" and ".Dec" match ".DEC".
    const std::string extensao = Maiusculas(caminho.extension().string());
    if (extensao == ".DBK") {
        janela.executa(Comando::RecuperarCopia, DialogoCopia(ModoCopia::Recuperar, caminho));
    } else if (extensao == ".DEC") {
        // The file is checked against the program's AnoExercicio.
        const ValidacaoArquivo v = ExaminaArquivoDeclaracao(caminho, programa.AnoExercicio);
        interacao.mostra(TextoVisivel(caminho.string()) + "\n\n" +
                             (v.valido ? "Arquivo válido." : "Arquivo inválido: " + TextoVisivel(v.motivo) + "."),
                         v.valido ? Botoes::OkInformacao : Botoes::OkErro, " VELT 2008");
    } else {
        interacao.mostra("O VELT 2008 abre arquivos de declaração (.DEC) e cópias de segurança (.DBK): " +
                             TextoVisivel(caminho.string()),
                         Botoes::OkErro, " VELT 2008");
    }
}

}  // namespace velt::ui
