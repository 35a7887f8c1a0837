return {text = "The lanterns are lit."}
