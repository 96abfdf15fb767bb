/*
 * Runs one operation (verify, write, copy, print or import) over declarations or import files and
 * returns one ResultadoLote per item. ExecutaLote first builds every result with its
 * identification and refuses unknown keys up front. It then walks the items with progress and
 * cancel checks, calling verifica, grava, copia, imprime or importa for each. Every item runs
 * through InteracaoLote, which keeps the item's messages so a refusal can say why, and ui.inicia
 * resets it before each item. A cancel seen during an item marks that item Cancelada and later
 * ones not run.
 */
#include "painel/lote.hpp"

#include "painel/estado_painel.hpp"

#include "backup/grava_copia.hpp"
#include "base/interacao.hpp"
#include "decfile/confirma_gravacao.hpp"
#include "decfile/destino.hpp"
#include "import/arquivos_origem.hpp"
#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "print/impressao_fichas.hpp"
#include "print/impressora.hpp"
#include "store/banco.hpp"
#include "store/mensagens.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"
#include "verify/verificacao.hpp"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace velt {

namespace fs = std::filesystem;

namespace {

// Between the operations and the person: messages that only inform are kept as
// the declaration's result; questions go out, except one asked a third time in
// a row (nothing changed between the tries: the answer is Cancel); inner
// progress stays inside (the run shows one bar).
class InteracaoLote : public Interacao {
public:
    // fora_ is held by reference and must outlive this object.
    explicit InteracaoLote(Interacao& fora) : fora_(fora) {}

    // Every message is kept. A message whose only button is Ok is answered here and never reaches
    // the person.
    int exibe(const Mensagem& m) override {
        const auto d = decompoeBotoes(m.botoes);
        mensagens_.push_back(m);
        if (d.botoes == ConjuntoBotoes::Ok) return Resposta::Ok;
        // For example, the same question three times in a row: repeticoes_ goes 0, 1, 2, and the
        // third one is answered Cancelar without being shown.
        repeticoes_ = (m.texto == ultimaPergunta_) ? repeticoes_ + 1 : 0;
        ultimaPergunta_ = m.texto;
        // Only Retry/Cancel and Ok/Cancel questions are answered automatically; other questions go
        // out however often they repeat.
        if (repeticoes_ >= 2 &&
            (d.botoes == ConjuntoBotoes::RepetirCancelar || d.botoes == ConjuntoBotoes::OkCancelar))
            return Resposta::Cancelar;
        return fora_.exibe(m);
    }
    bool cancelado() override { return fora_.cancelado(); }
    void processaEventos() override { fora_.processaEventos(); }
    void ocupado(bool sim) override { fora_.ocupado(sim); }

    // Called before each item, so the reasons and the repeat count never carry over from the
    // previous declaration.
    void inicia() {
        mensagens_.clear();
        ultimaPergunta_.clear();
        repeticoes_ = 0;
    }
    // The text that tells why an operation did not finish: the last error or
    // warning shown, else the last message, else `padrao`.
    std::string motivo(const std::string& padrao) const {
        // Searched from the newest message back.
        for (auto it = mensagens_.rbegin(); it != mensagens_.rend(); ++it) {
            const auto icone = decompoeBotoes(it->botoes).icone;
            if (icone == Icone::Erro || icone == Icone::Aviso) return it->texto;
        }
        return mensagens_.empty() ? padrao : mensagens_.back().texto;
    }

private:
    Interacao& fora_;
    std::vector<Mensagem> mensagens_;
    std::string ultimaPergunta_;
    int repeticoes_ = 0;
};

// Each count takes singular or plural: 1 and 3 give "1 erro, 3 avisos".
std::string contagem(int erros, int avisos) {
    return fmt::format("{} {}, {} {}", erros, erros == 1 ? "erro" : "erros", avisos, avisos == 1 ? "aviso" : "avisos");
}

// Both leave declaracao 0 and identificacao empty; ExecutaLote copies only fim and mensagem from
// them.
ResultadoLote feita(std::string mensagem) { return {0, {}, FimLote::Feita, std::move(mensagem)}; }
ResultadoLote recusada(std::string mensagem) { return {0, {}, FimLote::Recusada, std::move(mensagem)}; }

ResultadoLote verifica(Programa& p, InteracaoLote& ui, std::int64_t d) {
    // When the verification did not finish, the reason is the last error or warning it showed.
    if (!AtualizaDeclaracaoPainel(p, ui, d)) return recusada(ui.motivo("A verificação não foi concluída."));
    const auto& v = p.verificacao;
    // Any error refuses the item. Warnings alone still count as done, with their count in the
    // message.
    if (v.TotalErros > 0) return recusada("Pendências: " + contagem(v.TotalErros, v.TotalAvisos) + ".");
    return feita(v.TotalAvisos == 0 ? "Sem pendências." : "Pendências: " + contagem(0, v.TotalAvisos) + ".");
}

ResultadoLote grava(Programa& p, InteracaoLote& ui, std::int64_t d) {
    ConfirmaGravacao cg(p, ui, {d});
    // Preparation runs before the state is read, and the state decides whether the file may be
    // written.
    cg.prepara();
    const auto& v = cg.verificacao();
    if (!cg.estado().gravar) {
        // A negative item count means the verification inside the preparation did not finish.
        if (v.itens < 0) return recusada(ui.motivo("A verificação não foi concluída."));
        return recusada(cg.estado().mensagem + " (" + contagem(v.erros, v.avisos) + ")");
    }
    const ResultadoGravacao r = cg.grava(UnidadePrograma(p.CaminhoPrograma));
    if (r.fim == FimGravacao::Gravada) return feita(r.arquivo.string());
    return recusada(ui.motivo("A declaração não foi gravada."));
}

ResultadoLote copia(Programa& p, InteracaoLote& ui, std::int64_t d, const fs::path& pasta) {
    // Exactly one copy made counts as success, and its path is reported.
    const ResultadoCopias r = GravaCopias(p, ui, {pasta, pasta.string(), {}}, {d});
    if (r.feitas == 1) return feita(r.arquivos.front().string());
    return recusada(ui.motivo("A cópia de segurança não foi gravada."));
}

ResultadoLote imprime(Programa& p, InteracaoLote& ui, std::int64_t d, const PedidoLote& pedido) {
    // A batch print only produces PDF files. Without a writer the request is invalid, and the
    // exception leaves ExecutaLote.
    if (!pedido.gravaPdf) throw std::invalid_argument("imprimir sem destino das páginas");
    Impressora imp(&ui);
    PedidoImpressao pi;
    pi.DeclaracoesImpressao = {static_cast<std::int32_t>(d)};
    pi.ImpressaoDeclaracaoCompleta = true;
    ImpressaoFichas(p, imp, {}).ImprimeDeclaracoes(pi);
    // No documents means the printing did not happen, and its messages give the reason.
    if (imp.documentos().empty()) return recusada(ui.motivo("A declaração não foi impressa."));
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, *p.banco, d);
    // The PDF takes the declaration's file name plus ".pdf", inside the requested folder.
    const fs::path arquivo =
        pedido.pasta / (NomeArquivoDeclaracao(*p.banco, perfil, p.AnoCalendario, p.AnoExercicio) + ".pdf");
    try {
        fs::create_directories(pedido.pasta);
        pedido.gravaPdf(imp.documentos(), arquivo);
    } catch (const fs::filesystem_error& e) {
        return recusada(e.what());
    } catch (const std::runtime_error& e) {
        return recusada(e.what());
    }
    return feita(arquivo.string());
}

ResultadoLote importa(Programa& p, InteracaoLote& ui, const fs::path& arquivo) {
    const ResultadoImportacao r = LerDisquete(p, ui, arquivo);
    const auto erros = LeErrosImportacao(*p.banco);
    // The errors are read and then cleared, so the next file starts with an empty list.
    LimpaErrosImportacao(*p.banco);
    ResultadoLote res;
    // The new key is returned so ExecutaLote can attach it to the item; a failed import gives 0.
    res.declaracao = r.importada ? r.chave : 0;
    if (r.importada) {
        res.fim = FimLote::Feita;
        res.mensagem = fmt::format("Declaração importada: {}", r.chave);
        if (r.substituida) res.mensagem += fmt::format(" (substituiu a declaração {})", r.substituida);
        if (!erros.empty()) res.mensagem += fmt::format("; {} aviso(s) da importação", erros.size());
        return res;
    }
    res.fim = r.cancelada ? FimLote::Cancelada : FimLote::Recusada;
    // The first recorded import error is preferred to the interaction's messages.
    res.mensagem = !erros.empty() ? erros.front().Nu_Mensagem + ": " + erros.front().No_Mensagem
                                  : ui.motivo("Declaração não importada.");
    return res;
}

// The verb shown in the progress text of each step.
const char* etapa(OperacaoLote op) {
    switch (op) {
        case OperacaoLote::Verificar: return "Verificando";
        case OperacaoLote::Gravar: return "Gravando";
        case OperacaoLote::Copia: return "Copiando";
        case OperacaoLote::Imprimir: return "Imprimindo";
        case OperacaoLote::Importar: return "Importando";
    }
    return "";
}

}  // namespace

const char* TextoFimLote(FimLote fim) {
    switch (fim) {
        case FimLote::Feita: return "Feita";
        case FimLote::Recusada: return "Recusada";
        case FimLote::Cancelada: return "Cancelada";
        case FimLote::NaoExecutada: return "Não executada";
    }
    return "";
}

// Anything other than Feita counts, including not run and cancelled.
bool LoteComRecusa(const std::vector<ResultadoLote>& resultados) {
    for (const auto& r : resultados)
        if (r.fim != FimLote::Feita) return true;
    return false;
}

std::vector<fs::path> ArquivosImportacao(const Programa& p, const fs::path& pasta) {
    std::vector<fs::path> r;
    // Paths join the folder with the names ArquivosImportaveis gives for the exercise year.
    for (const auto& a : ArquivosImportaveis(pasta, p.AnoExercicio)) r.push_back(pasta / a.nome);
    return r;
}

std::vector<ResultadoLote> ExecutaLote(Programa& p, Interacao& fora, const PedidoLote& pedido) {
    // Subscribes the cache so the batch's verifications and writes are recorded.
    LigaPainel(p);
    InteracaoLote ui(fora);
    ServicoMensagens::Desvio desvio(*p.mensagens, ui);

    // what each step works on, with the text that names it
    std::vector<ResultadoLote> resultados;
    if (pedido.operacao == OperacaoLote::Importar) {
        // For an import the items are file names; each is joined with the folder again when it
        // runs.
        for (const auto& a : ArquivosImportacao(p, pedido.pasta)) resultados.push_back({0, a.filename().string(), FimLote::NaoExecutada, {}});
    } else {
        std::map<std::int64_t, std::string> nomes;
        // Each key's label is its CNPJ followed by the name.
        for (const auto& l : ListaDeclaracoes(p)) nomes[l.declaracao] = l.cnpj + " " + apara(l.nome);
        std::vector<std::int64_t> chaves = pedido.declaracoes;
        // An empty request means every listed declaration.
        if (chaves.empty())
            for (const auto& l : ListaDeclaracoes(p)) chaves.push_back(l.declaracao);
        for (const auto d : chaves) {
            auto it = nomes.find(d);
            ResultadoLote r{d, it == nomes.end() ? std::to_string(d) : it->second, FimLote::NaoExecutada, {}};
            // Keys not in the list are refused before the run, so no operation ever sees them.
            if (it == nomes.end()) {
                r.fim = FimLote::Recusada;
                r.mensagem = fmt::format("Declaração {} não encontrada.", d);
            }
            resultados.push_back(std::move(r));
        }
    }

    const int total = static_cast<int>(resultados.size());
    bool cancelado = false;
    for (int i = 0; i < total; ++i) {
        ResultadoLote& r = resultados[static_cast<std::size_t>(i)];
        // Items refused up front are skipped and keep their message.
        if (r.fim == FimLote::Recusada) continue;
        // Once cancelled, every remaining item is marked not run without being started.
        if (cancelado || fora.cancelado()) {
            cancelado = true;
            r.fim = FimLote::NaoExecutada;
            r.mensagem = "Operação cancelada antes desta declaração.";
            continue;
        }
        // For example, the second of five writes shows "Gravando 2 de 5: " followed by the
        // identification, with position 1 of 5.
        fora.progresso(fmt::format("{} {} de {}: {}", etapa(pedido.operacao), i + 1, total, r.identificacao), i,
                       total);
        fora.processaEventos();
        ui.inicia();
        ResultadoLote feito;
        switch (pedido.operacao) {
            case OperacaoLote::Verificar: feito = verifica(p, ui, r.declaracao); break;
            case OperacaoLote::Gravar: feito = grava(p, ui, r.declaracao); break;
            case OperacaoLote::Copia: feito = copia(p, ui, r.declaracao, pedido.pasta); break;
            case OperacaoLote::Imprimir: feito = imprime(p, ui, r.declaracao, pedido); break;
            case OperacaoLote::Importar: feito = importa(p, ui, pedido.pasta / r.identificacao); break;
        }
        // Only imports learn their key during the step.
        if (pedido.operacao == OperacaoLote::Importar) r.declaracao = feito.declaracao;
        r.fim = feito.fim;
        r.mensagem = std::move(feito.mensagem);
        // an operation the person cancelled midway is undone by the operation itself
        if (fora.cancelado() && r.fim != FimLote::Feita) {
            r.fim = FimLote::Cancelada;
            cancelado = true;
        }
    }
    // Progress is shown as full even when the run was cancelled.
    fora.progresso("Concluído", total, total);
    return resultados;
}

}  // namespace velt
