/*
 * GravarDeclaracaoKVB loads the write context, names the file and probes the destination folder in
 * a loop, asking the user how to go on. It then recomputes the declaration and builds the whole
 * file in memory before touching the disk. Next it writes the file and deletes older sibling
 * files, and the shared error dialog can repeat each of these two steps. Only after both steps
 * succeed is the event sent, the header value stored and the result set to Gravada. Any earlier
 * return keeps NaoGravada unless a question set CanceladaUnidade or Desistencia.
 */
#include "decfile/gravar_kvb.hpp"

#include "base/arquivo_atomico.hpp"
#include "decfile/geracao_arquivo.hpp"
#include "forms/segundo_plano.hpp"
#include "base/transicoes.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "store/trata_erro.hpp"


#include <cerrno>
#include <exception>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace velt {

namespace {

// Number of the old run-time error for a system error of file access.
int numeroErro(const std::error_code& ec) {
    // Disk full is tested before the switch, so it wins over the other codes: permission errors
    // give 70, I/O gives 57, a missing path gives 76 and anything else gives 75.
    if (ErroDiscoCheio(ec)) return 61;
    switch (ec.value()) {
        case EACCES: case EPERM: case EROFS: case ETXTBSY: return 70;
        case EIO: return 57;
        case ENOENT: case ENOTDIR: return 76;
        default: return 75;
    }
}

bool mesmoNome(const std::string& a, const std::string& b) { return Maiusculas(a) == Maiusculas(b); }

// Every file of the folder named `nome` + ".DE" + one character, but `manter`.
void apagaAnteriores(const fs::path& pasta, const std::string& nome, const fs::path& manter, std::error_code& ec) {
    // With nome "DECL", "decl.der" and "DECL.DEC" match but "DECL.DEC1" does not. The kept file is
    // excluded by comparing exact file names.
    const std::string prefixo = Maiusculas(nome + ".DE");
    std::vector<fs::path> apagar;
    // Names are collected first and removed afterwards, so the folder is not changed while it is
    // iterated.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() == prefixo.size() + 1 && Maiusculas(n.substr(0, prefixo.size())) == prefixo &&
            it->path().filename() != manter.filename() && !it->is_directory())
            apagar.push_back(it->path());
    }
    for (const auto& a : apagar)
        if (fs::remove(a, ec); ec) return;
}

// Written completely beside the destination, flushed, then renamed over it in one
// step: the previous file stays whole until the new one is.
void gravaBytes(const fs::path& arquivo, const std::string& bytes, std::error_code& ec) {
    GravaArquivoAtomico(arquivo, bytes, ec);
}

// Repeats `passo` while it fails and the shared error dialog answers "repeat".
template <class F>
bool comRepeticao(Programa& p, const fs::path& pasta, const char* procedimento, F passo) {
    for (;;) {
        std::error_code ec;
        // Each try gets a fresh error code. The error's number and message go to TrataErro, and
        // repeteAposErro reads its answer.
        passo(ec);
        if (!ec) return true;
        ContextoErro ctx{procedimento, kTituloGravarKVB, pasta.string()};
        if (!repeteAposErro(TrataErro(*p.mensagens, ctx, numeroErro(ec), ec.message()))) return false;
    }
}

}  // namespace

RotulosDestino MontaRotulosDestino(const DestinoArquivo& destino, const fs::path& caminhoPrograma,
                                   const std::string& nome) {
    RotulosDestino r;
    // On the program's drive, the folder, sub-folder and file name are shown separately.
    if (destino.naUnidadePrograma) {
        r.pasta = (caminhoPrograma / kPastaDeclaracoesGravadas).string() + "/";
        r.subpasta = nome + "/";
        r.arquivo = nome + ".DEC";
    } else {
        r.pasta = destino.arquivo.string();
    }
    return r;
}

ResultadoGravacao GravarDeclaracaoKVB(Programa& p, Interacao& ui, std::int64_t declaracao,
                                      const std::vector<FichaGravacao>& fichas, const Unidade& unidade,
                                      const std::function<void(const RotulosDestino&)>& mostraDestino) {
    ResultadoGravacao res;
    // The bar is shown at 0 before the context is loaded.
    ui.progresso(kEtapaGravando, 0, kProgressoFim);

    ContextoGravacao ctx(*p.banco, *p.dicionario, ui);
    ctx.declaracao = declaracao;
    ctx.AnoCalendario = p.AnoCalendario;
    ctx.AnoExercicio = p.AnoExercicio;
    ctx.versaoPrograma = p.versaoPrograma;
    ctx.versaoBrancos = p.versaoBrancos;
    ctx.fichas = fichas;
    // A failed load returns NaoGravada.
    if (!CarregaContextoGravacao(ctx)) return res;

    const std::string nome = NomeArquivoDeclaracao(*p.banco, ctx.perfil, p.AnoCalendario, p.AnoExercicio);
    DestinoArquivo destino = MontaDestino(unidade, p.CaminhoPrograma, nome, true);
    if (mostraDestino) mostraDestino(MontaRotulosDestino(destino, p.CaminhoPrograma, nome));

    const std::string nomeDec = nome + ".DEC", nomeRec = nome + ".REC";
    for (;;) {
        // A probe result of 2 or more asks to repeat or cancel, and 0 ends the probe. Otherwise
        // the entries decide between the replace question, a refusal and the general question, and
        // the destination is then probed again.
        ResultadoSonda s = SondaDestino(destino.pasta);
        if (s.resultado >= 2) {
            if (p.mensagens->ExibeMensagem(msg::FalhaLeituraGravacao, Botoes::RepetirCancelarPergunta) ==
                Resposta::Cancelar) {
                res.fim = FimGravacao::CanceladaUnidade;
                return res;
            }
            continue;
        }
        if (s.resultado == 0) break;
        // When the only entry is this declaration's .DEC, any answer but Yes gives up.
        if (s.quantidade == 1 && mesmoNome(s.entradas[0], nomeDec)) {
            if (p.mensagens->ExibeMensagem(msg::SubstituiArquivoGravado, Botoes::SimNaoPergunta) != Resposta::Sim) {
                res.fim = FimGravacao::Desistencia;
                return res;
            }
            break;
        }
        // A .DEC beside anything but its own .REC ends the write after the message. A .DEC with
        // its .REC falls through to the general question below.
        if (s.quantidade == 2) {
            const bool temDec = mesmoNome(s.entradas[0], nomeDec) || mesmoNome(s.entradas[1], nomeDec);
            const std::string& outra = mesmoNome(s.entradas[0], nomeDec) ? s.entradas[1] : s.entradas[0];
            if (temDec && !mesmoNome(outra, nomeRec)) {
                p.mensagens->ExibeMensagem(msg::DestinoComArquivoEstranho, Botoes::OkErro);
                return res;
            }
        }
        const int r = destino.naUnidadePrograma ? p.mensagens->ExibeMensagem(msg::PastaDestinoComArquivos, 49, {},
                                                                             {destino.pasta.string() + "."})
                                                : p.mensagens->ExibeMensagem(msg::DestinoNaoVazio, 49);
        if (r != Resposta::Ok) {
            res.fim = FimGravacao::Desistencia;
            return res;
        }
        // On the program's drive, the destination is rebuilt after OK before the next probe.
        if (destino.naUnidadePrograma) destino = MontaDestino(unidade, p.CaminhoPrograma, nome, true);
    }

    // Built before anything on disk changes: a failure leaves the old file as it was.
    // The computed lines are brought up to date first: no stale value is written.
    std::optional<ArquivoGerado> gerado;
    try {
        RecalculaDeclaracao(p, ctx.perfil, false);
        gerado = GeraArquivoDeclaracao(ctx, nome);
    } catch (const std::exception& e) {
        // A database failure while reading the rows or the layouts ends the write without a file.
        ++p.falhasMostradas;
        ui.mostra(std::string("Erro em Gravar a Declaração\nErro numero: 0\n") + e.what(), Botoes::OkErro,
                  kTituloGravarKVB);
        return res;
    }
    // Here the failing line's message has already been shown.
    if (!gerado) return res;

    // The new file is written before anything is deleted, and its own name is excluded from the
    // deletion, so the older files go only once the new one is whole.
    if (!comRepeticao(p, destino.pasta, "(AbreArquivoKVB)",
                      [&](std::error_code& ec) { gravaBytes(destino.arquivo, gerado->bytes, ec); }))
        return res;
    if (!comRepeticao(p, destino.pasta, "(GravarDeclaracaoKVB)",
                      [&](std::error_code& ec) { apagaAnteriores(destino.pasta, nome, destino.arquivo, ec); }))
        return res;

    // The event and the stored header value follow only after both file steps have succeeded.
    p.notifica({EventoDeclaracao::Tipo::Gravada, declaracao, 0, 0, destino.arquivo});
    p.mensagens->ExibeMensagem(msg::DeclaracaoSemRecibo, Botoes::OkInformacao);
    res.fim = FimGravacao::Gravada;
    res.arquivo = destino.arquivo;
    res.valorCabecalho = gerado->valorCabecalho;
    // The value is kept in the program for the receipt later in the run.
    p.valorCabecalhoGravado = gerado->valorCabecalho;
    return res;
}

}  // namespace velt
