#!/usr/bin/env bash
# Validates installed metainfo with appstreamcli, without the network, as software centres read
# it: `validate FILE` or `validate-tree FOLDER`. It fails on any error or warning, bar one that
# cannot be met honestly: AppStream 1.0 warns of a missing homepage (url-homepage-missing), and the
# program has no homepage to name. Where the validator knows that check it is lowered to a pedantic
# note, so that every other issue fails as before; AppStream 0.16 has no such check, and refuses
# to lower one it does not know.
#
#   appstream_validate.sh validate|validate-tree PATH
set -euo pipefail
command=$1 path=$2

version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
options=(--no-net)
if [ "${version%%.*}" -ge 1 ]; then
    options+=(--override=url-homepage-missing=pedantic)
fi
appstreamcli "$command" "${options[@]}" "$path"
