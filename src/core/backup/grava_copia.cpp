/*
 * Writes backup files of declarations. GravaCopiaSeguranca finds or names the file in the company
 * folder and asks before replacing an earlier copy. It then builds the text with MontaCopia,
 * checks its size against free space and writes it atomically. A failure goes through
 * respostaFalha, which shows a message and turns the user's answer into a ResultadoCopia.
 * GravaCopias walks the selection, repeating a declaration while Repetir comes back, counting
 * copies made and failures, and ending early on Parar. It shows the closing message only when
 * something was written and the run was not stopped.
 */
#include "backup/grava_copia.hpp"

#include "backup/campo_copia.hpp"
#include "backup/erros_copia.hpp"
#include "backup/monta_copia.hpp"
#include "backup/nome_copia.hpp"
#include "base/arquivo_atomico.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"
#include "store/trata_erro.hpp"
#include "base/texto.hpp"

#include <SQLiteCpp/Exception.h>
#include <algorithm>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace velt {

namespace {

constexpr int kSimNaoErro = 20;
constexpr int kSimNaoInformacao = 68;
// Bytes held back from the free space when the company folder still has to be created.
constexpr std::uintmax_t kReservaPasta = 512;

struct Falha {
    int numero = 0;
    std::string texto;  // the system's text, for numbers outside the table
};

// Sets `r` and returns the raw answer. A file-name error asks to retry; disk full always fails.
// Any other error on the last declaration only shows the text; on an earlier one it asks whether
// to go on, and No stops the run.
int respostaFalha(Programa& p, Interacao& ui, const DestinoCopia& destino, const Falha& f, bool ultima,
                  ResultadoCopia& r) {
    ServicoMensagens& m = *p.mensagens;
    ui.ocupado(false);
    if (f.numero == ErroCopia::NomeArquivo) {
        const int resp = m.ExibeMensagem(msg::FalhaLeituraGravacao, Botoes::RepetirCancelarPergunta);
        r = resp == Resposta::Repetir ? ResultadoCopia::Repetir : ResultadoCopia::Falhou;
        return resp;
    }
    if (f.numero == ErroCopia::DiscoCheio) {
        r = ResultadoCopia::Falhou;
        return m.ExibeMensagem(msg::SemEspacoCopia, kSimNaoErro, {}, {destino.unidade});
    }
    const std::string texto = TextoErroCopia(m, f.numero, f.texto);
    if (ultima) {
        r = ResultadoCopia::Falhou;
        return ui.mostra(texto, Botoes::OkErro, m.tituloAplicacao());
    }
    const int resp = ui.mostra(texto + "\n\nDeseja continuar com a gravação da cópia de segurança?", kSimNaoInformacao,
                               m.tituloAplicacao());
    r = resp == Resposta::Nao ? ResultadoCopia::Parar : ResultadoCopia::Falhou;
    return resp;
}

}  // namespace

// The company folder may not exist yet, so the walk climbs to the nearest existing parent. On
// error 0 is returned, which makes any copy look too large.
std::uintmax_t EspacoLivre(const fs::path& pasta) {
    fs::path p = pasta;
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec)) {
        // A root is its own parent, which ends the climb.
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
    const auto s = fs::space(p.empty() ? fs::path(".") : p, ec);
    return ec ? 0 : s.available;
}

ResultadoCopia GravaCopiaSeguranca(Programa& p, Interacao& ui, const DestinoCopia& destino, std::int64_t declaracao,
                                   std::uintmax_t espacoLivre, bool ultima, fs::path* gravado) {
    ServicoMensagens& m = *p.mensagens;
    const IdentidadeCopia id = IdentidadeDeclaracao(*p.banco, declaracao);
    const fs::path pastaEmpresa = PastaEmpresaCopia(destino.pasta, id.cnpj);

    // An earlier copy of the same declaration is replaced under its own name; the
    // temporary file of a copy that was killed goes first.
    RemoveSobrasGravacao(pastaEmpresa, {".DBK"});
    fs::path arquivo = ProcuraCopiaExistente(*p.banco, pastaEmpresa, id);
    std::uintmax_t tamanhoAnterior = 0;
    if (!arquivo.empty()) {
        ui.ocupado(false);
        // Yes replaces the file and No skips this declaration; any other answer stops the run.
        const int resp = m.ExibeMensagem(msg::SubstituiCopiaSeguranca, Botoes::SimNaoCancelar + 32, {},
                                         {TextoDeclaracao(p, declaracao)});
        if (resp == Resposta::Nao) return ResultadoCopia::Pulada;
        if (resp != Resposta::Sim) return ResultadoCopia::Parar;
        std::error_code ec;
        // The old file is overwritten, so its size counts as free space.
        tamanhoAnterior = fs::file_size(arquivo, ec);
        if (ec) tamanhoAnterior = 0;
    } else {
        arquivo = pastaEmpresa / NomeCopiaSeguranca(p, declaracao);
    }

    Falha falha;
    try {
        const auto texto = MontaCopia(*p.banco, declaracao, kVersaoBanco, ui);
        // A null text means the user cancelled while the copy was being built.
        if (!texto) {
            ui.ocupado(false);
            ui.mostra("Gravação da cópia de segurança atual cancelada.", Botoes::OkInformacao, m.tituloAplicacao());
            return ResultadoCopia::Pulada;
        }
        std::error_code ec;
        const bool pastaExiste = fs::is_directory(pastaEmpresa, ec);
        std::uintmax_t disponivel = espacoLivre + tamanhoAnterior;
        // For example, 1000 bytes free, no earlier copy and no folder give 488 available, so a
        // 500-byte copy is reported as disk full.
        disponivel = pastaExiste ? disponivel : (disponivel > kReservaPasta ? disponivel - kReservaPasta : 0);
        if (disponivel < texto->size()) {
            falha.numero = ErroCopia::DiscoCheio;
        } else {
            fs::create_directories(pastaEmpresa, ec);
            if (!ec) GravaArquivoAtomico(arquivo, *texto, ec);
            if (!ec) {
                if (gravado) *gravado = arquivo;
                p.notifica({EventoDeclaracao::Tipo::Copiada, declaracao, 0, 0, arquivo});
                return ResultadoCopia::Feita;
            }
            // Creation or write errors share this path and are translated from their error code.
            falha = {NumeroErroArquivo(ec), ec.message()};
        }
    } catch (const ErroCampoCopia& e) {
        // A field that does not fit is shown at once as a failure, without the retry or continue
        // questions.
        ui.ocupado(false);
        ui.mostra(e.what(), Botoes::OkErro, m.tituloAplicacao());
        return ResultadoCopia::Falhou;
    } catch (const SQLite::Exception& e) {
        // A database error that is not disk full keeps number 0, which has no message code, so its
        // own text is shown.
        falha = {FalhaDiscoCheio(e, p.banco.get()) ? ErroCopia::DiscoCheio : 0, e.what()};
    }
    ResultadoCopia r = ResultadoCopia::Falhou;
    respostaFalha(p, ui, destino, falha, ultima, r);
    return r;
}

// One file is named by its full path; several are summed up by their distinct folders in
// first-seen order, one per line when there is more than one.
std::string TextoCopiasGravadas(const std::vector<fs::path>& arquivos) {
    if (arquivos.size() == 1)
        return "Declaração gravada com sucesso.\n\nArquivo: " + TextoVisivel(arquivos.front().string());
    std::vector<std::string> pastas;
    for (const auto& a : arquivos) {
        const std::string pasta = TextoVisivel(a.parent_path().string());
        if (std::find(pastas.begin(), pastas.end(), pasta) == pastas.end()) pastas.push_back(pasta);
    }
    std::string t = pastas.size() == 1 ? "Declarações gravadas com sucesso.\n\nPasta: "
                                       : "Declarações gravadas com sucesso.\n\nPastas:";
    for (const auto& pasta : pastas) t += (pastas.size() == 1 ? "" : "\n") + pasta;
    return t;
}

ResultadoCopias GravaCopias(Programa& p, Interacao& ui, const DestinoCopia& destino,
                            const std::vector<std::int64_t>& declaracoes,
                            const std::function<void(std::int64_t)>& inicio) {
    ResultadoCopias res;
    // After a Parar answer no further declaration is tried.
    for (size_t i = 0; i < declaracoes.size() && !res.parada; ++i) {
        const bool ultima = i + 1 == declaracoes.size();
        ResultadoCopia r;
        do {
            if (inicio) inicio(declaracoes[i]);
            const std::uintmax_t livre =
                destino.espacoLivre ? destino.espacoLivre(destino.pasta) : EspacoLivre(destino.pasta);
            fs::path arquivo;
            r = GravaCopiaSeguranca(p, ui, destino, declaracoes[i], livre, ultima, &arquivo);
            if (r == ResultadoCopia::Feita) {
                ++res.feitas;
                res.arquivos.push_back(arquivo);
            }
        } while (r == ResultadoCopia::Repetir && !ui.cancelado());
        if (r == ResultadoCopia::Falhou) ++res.falhas;
        res.parada = r == ResultadoCopia::Parar;
    }
    if (res.feitas > 0 && !res.parada) {
        // The bar is set to full before the closing message.
        ui.progresso("Gravando cópia de segurança da declaração", 99, 99);
        ui.ocupado(false);
        ui.mostra(TextoCopiasGravadas(res.arquivos), Botoes::OkInformacao, p.mensagens->tituloAplicacao());
    }
    return res;
}

}  // namespace velt
