# Shared by the end-to-end tests of the command line (sourced, not run).
# Gives: CLI, a temporary folder $tmp removed at exit, Brazilian regional
# settings, the checks `confere` and `contem`, `fim` for the summary line, and
# `insere_gravavel` for a declaration with no pending error.
set -u
CLI="$VELT_BIN/velt2008-cli"
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0; passou=0
confere() {  # nome esperado obtido
  if [ "$2" == "$3" ]; then passou=$((passou + 1)); else echo "FALHOU: $1: esperado [$2], obtido [$3]"; falhas=$((falhas + 1)); fi
}
contem() {  # nome texto parte
  case "$2" in *"$3"*) passou=$((passou + 1)) ;; *) echo "FALHOU: $1: [$3] ausente em [$2]"; falhas=$((falhas + 1)) ;; esac
}
fim() {
  echo "$passou passed, $falhas failed"
  [ "$falhas" -eq 0 ]
}
insere_gravavel() {  # banco key CNPJ name: a declaration that `gravar` writes
  local banco=$1 ins="$VELT_BIN/velt-teste-insere"
  shift
  "$ins" "$banco" declaracao In_Declaracao="$1" Nu_CNPJ="$2" In_FormaTributacao=6 In_CriterioReceita=0 In_ICMS=1 \
    In_ISS=1 No_Nome_Empresarial="$3" Co_Natureza_Juridica=2062 Co_Atividade_Economica=0000000 Co_Tipo_Logradouro=01 \
    No_Logradouro='RUA DAS FLORES' Nu_Numero=100 No_Complemento='SALA 2' No_Bairro=CENTRO Co_UF_Logradouro=SP \
    Co_Municipio=7107 Nu_CEP_UF_Logradouro=01001000 Nu_DDD_Logradouro=0011 Nu_Telefone=32223333 \
    No_Email=contato@exemplo.com.br In_Importacao=0 >/dev/null
  "$ins" "$banco" REPRESENTANTE_RESPONSAVEL In_Declaracao="$1" No_Representante='JOSE DA SILVA' \
    Nu_CPF_Representante=12345678909 No_Responsavel='MARIA SOUZA' Nu_CPF_Responsavel=98765432100 >/dev/null
  "$ins" "$banco" DIRIGENTES_SOCIOS_TITULAR In_Declaracao="$1" N=1 Nu_CPF=12345678909 No_PF='JOSE DA SILVA' \
    Va_Percentual_Total=100 Va_Lucro=0 Va_Rendimentos=0 Va_IR_Retido_Fonte=0 >/dev/null
}
