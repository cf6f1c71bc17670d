#!/bin/sh
# A CUPS backend that writes each job as <folder>/job-<id>.pdf, converting the PostScript the queue makes
# with Ghostscript's pdfwrite, as cups-pdf does, but without needing root. Device URI: veldrin-pdf:<folder>
if [ $# -eq 0 ]; then echo 'file veldrin-pdf "Unknown" "PDF files in a folder"'; exit 0; fi
folder=${DEVICE_URI#veldrin-pdf:}
partial="$folder/.job-$1.pdf"
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="$partial" -dAutoRotatePages=/PageByPage \
  -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress "${6:--}" &&
  mv "$partial" "$folder/job-$1.pdf"
