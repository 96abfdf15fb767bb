#include "apoio_declaracao.hpp"

#include "decfile/destino.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "store/banco.hpp"

namespace velt::teste {

AmbienteGravacao::AmbienteGravacao() : programa(iniciaEm(pasta, ui)) { ui.limpa(); }

std::int64_t AmbienteGravacao::insereDeclaracao(const DadosDeclaracao& d) {
    Banco& b = *programa->banco;
    b.executa(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_SituacaoDeclaracao, Da_AnoCalendario, In_Evento, Da_Evento, "
        "In_Retificadora, Nu_ReciboRetificadora, Da_PeriodoInicial, Da_PeriodoFinal, In_MesesPeriodo, "
        "Nu_MesesPeriodo, Nu_PriMesPeriodo, Nu_UltMesPeriodo, In_FormaTributacao, In_Enquadramento, "
        "In_CriterioReceita, In_ExclusaoSimples, Da_ExclusaoSimples, In_AtivosExterior, In_Refis, In_Paes, "
        "In_PercentuaisMajorados, In_IPI, In_ICMS, In_ISS, In_ConvenioEstado, In_LimiteConvenioEstado, "
        "Da_MesInicioConvenioEstado, In_ConvenioMunicipio, In_LimiteConvenioMunicipio, "
        "Da_MesInicioConvenioMunicipio, No_Nome_Empresarial, Co_Natureza_Juridica, Co_Atividade_Economica, "
        "Co_Tipo_Logradouro, No_Logradouro, Nu_Numero, No_Complemento, No_Bairro, Co_UF_Logradouro, Co_Municipio, "
        "Nu_CEP_UF_Logradouro, Nu_DDD_Logradouro, Nu_Telefone, No_Email, In_Importacao) VALUES "
        "(?, ?, '2007', ?, ?, ?, ?, '0101', '3112', '111111111111', 12, 1, 12, '6', '1', '0', '0', '0000', ?, ?, "
        "'0', ?, '0', '1', '1', '0', '0', '00', '0', '0', '00', ?, '2062', '0000000', '01', 'RUA DAS FLORES', "
        "'100', 'SALA 2', 'CENTRO', 'SP', '7107', '01001000', '0011', '32223333', 'contato@exemplo.com.br', '0')",
        d.cnpj, d.situacao, d.evento, d.dataEvento, d.retificadora, d.recibo, d.ativosExterior, d.refis,
        d.majorados, d.nome);
    return b.db().getLastInsertRowid();
}

void AmbienteGravacao::insereRepresentante(std::int64_t decl, const std::string& cpf) {
    programa->banco->executa(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante, "
        "Nu_DDD_Telefone_Representante, Nu_Telefone_Representante, No_Email_Representante, No_Responsavel, "
        "Nu_CPF_Responsavel) VALUES (?, 'JOSE DA SILVA', ?, '0011', '32224444', 'Jose@Exemplo.com.br', "
        "'MARIA SOUZA', '98765432100')",
        decl, cpf);
}

std::vector<FichaGravacao> AmbienteGravacao::fichas(std::int64_t decl) {
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, *programa->banco, decl);
    return ListaFichasGravacao(perfil, *programa->dicionario);
}

std::optional<ArquivoGerado> AmbienteGravacao::gera(std::int64_t decl, std::optional<std::vector<FichaGravacao>> f) {
    ContextoGravacao ctx(*programa->banco, *programa->dicionario, ui);
    ctx.declaracao = decl;
    ctx.AnoCalendario = programa->AnoCalendario;
    ctx.AnoExercicio = programa->AnoExercicio;
    ctx.fichas = f ? *f : fichas(decl);
    if (!CarregaContextoGravacao(ctx)) return std::nullopt;
    const std::string nome =
        NomeArquivoDeclaracao(*programa->banco, ctx.perfil, programa->AnoCalendario, programa->AnoExercicio);
    return GeraArquivoDeclaracao(ctx, nome);
}

std::vector<std::string> AmbienteGravacao::linhas(const std::string& bytes) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t f = bytes.find("\r\n", i);
        if (f == std::string::npos) f = bytes.size();
        r.push_back(bytes.substr(i, f - i));
        i = f + 2;
    }
    return r;
}

}  // namespace velt::teste
