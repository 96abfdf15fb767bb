# Shared by the end-to-end tests of the command line (sourced, not run).
# Gives: CLI, a temporary folder $tmp removed at exit, Brazilian regional
# settings, the checks `confere` and `contem`, and `fim` for the summary line.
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
